// The scene runner: shows one scene at a time, replaces it at once or by a slide, and runs the
// frames. A frame: HTTP completions, actions, timers, a pending scene change, then the nodes
// removed during the frame are destroyed, then drawing. Scene changes asked for during a frame
// are applied between frames, so a scene may replace itself from its own handler.
#pragma once

#include "engine/geometry.h"
#include "engine/touch.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Node;
class Scene;
class View;

enum class Slide { FromLeft, FromRight };

class SceneRunner {
public:
    static SceneRunner& instance();
    SceneRunner();
    ~SceneRunner();  // destroys the scenes and every node still queued

    // --- the view ---------------------------------------------------------------------------
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    // The visible size under the design resolution (480 x 950 under show-all).
    Size visibleSize() const;
    // Drawing is always orthographic 2D, so there is nothing to switch.
    void setProjection2D() {}
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

    // --- scenes -----------------------------------------------------------------------------
    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene, Slide slide, float seconds);
    // The scene on show; during a transition the incoming one.
    Scene* runningScene() const;
    bool inTransition() const;

    // --- the frame loop ---------------------------------------------------------------------
    // Stopped in the background: no frames run until it is started again.
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool loopRunning() const { return loopRunning_; }
    // Runs one frame of dt seconds (the backends call it).
    void frame(float dt);
    // Game time: the sum of the frames' dt.
    double time() const { return time_; }

    // --- pacing: when a frame has work, and when the picture must be drawn again -------------
    // A loop runs a frame when this reaches 0 or an event arrives, and otherwise sleeps. Seconds
    // from the last frame until one has work: 0 while something moves (an action, a scroll, a
    // slide, a scene change waiting), the time left to the earliest timer, a frame interval while
    // an HTTP request is out (its completion is polled), infinity when only an event can change
    // anything.
    double secondsToNextFrame() const;
    // Whether what shows may differ from the picture last presented: a frame did work (an action
    // stepped, a timer fired, a completion ran, the scene changed) or a touch was handled or a
    // redraw was asked for. Taking it clears it.
    bool takeRedraw() { return std::exchange(redraw_, false); }
    bool redrawPending() const { return redraw_; }
    // For what the runner does not see: the window exposed or resized, typing into a field.
    void requestRedraw() { redraw_ = true; }

    // --- input ------------------------------------------------------------------------------
    // Routes a touch event: to the message box when one shows, else to the running scene's
    // dispatch (nothing during a transition).
    void dispatchTouches(TouchPhase phase, std::vector<Touch>& touches);

    // What to draw: the running scene, or during a slide both scenes with their horizontal
    // offsets (outgoing first).
    struct ShownScene {
        Scene* scene;
        float offsetX;
    };
    std::vector<ShownScene> shownScenes() const;

    // Queues a node for destruction after the current frame.
    void releaseLater(Node* node);

private:
    friend struct NodeInternals;
    void applySceneChange(float dt);
    void destroyReleased();
    void cancelRelease(Node* node);
    std::vector<Scene*> tickedScenes() const;
    void routeToMessageBox(TouchPhase phase, std::vector<Touch>& touches);

    std::unique_ptr<View> view_;
    double frameInterval_ = 1.0 / 60;
    double time_ = 0;
    bool loopRunning_ = true;
    bool redraw_ = true;

    std::shared_ptr<Scene> running_;  // during a slide: the incoming scene
    std::shared_ptr<Scene> outgoing_;  // during a slide: the scene being covered
    Slide slide_ = Slide::FromRight;
    double slideSeconds_ = 0;
    double slideElapsed_ = 0;

    struct PendingChange {
        std::shared_ptr<Scene> scene;
        bool animated = false;
        Slide slide = Slide::FromRight;
        float seconds = 0;
    };
    std::unique_ptr<PendingChange> pending_;

    std::vector<Node*> stepping_;  // nodes with actions or timers, in the order they got them
    std::vector<Node*> releaseQueue_;
    std::uint64_t frameNumber_ = 0;
    bool inFrame_ = false;
    int okTouchId_ = -1;  // the touch that went down on the message box's OK button
};

}  // namespace engine
