// Engine-internal view of a node: its running actions, timers and touch listeners, and the
// per-frame stepping the scene runner drives. Not for game code.
#pragma once

#include "engine/action.h"
#include "engine/node.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class TouchListener;

struct NodeTimer {
    std::string key;
    Node::TimerCallback callback;
    double interval = 0;
    double elapsed = 0;
    std::uint64_t bornFrame = 0;  // scheduled during this frame: counts from the next one
    bool repeat = false;
    bool dead = false;  // unscheduled while timers were being stepped; erased afterwards
};

struct Node::Extras {
    struct RunningAction {
        std::unique_ptr<Action> action;  // null while it is being stepped
        std::uint64_t bornFrame = 0;
    };
    std::vector<RunningAction> actions;
    std::vector<std::unique_ptr<NodeTimer>> timers;
    std::vector<std::shared_ptr<TouchListener>> listeners;  // one-by-one listeners tied to the node
    unsigned actionGeneration = 0;  // bumped by stopAllActions, so a stepping loop notices
    bool steppingTimers = false;
    std::ptrdiff_t tickSlot = -1;  // place in the runner's list of nodes to step, or -1
    std::optional<Rect> drawBounds;  // see Node::setDrawBounds
};

// What a node draws with: a base colour tinted by the node's colour, at its displayed opacity.
inline Color4 tinted(Color4 base, Color3 tint, std::uint8_t opacity) {
    auto mul = [](unsigned a, unsigned b) { return static_cast<std::uint8_t>(a * b / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, opacity)};
}

// Float sums of frame times must not make a step one frame late.
inline constexpr double kTimeEpsilon = 1e-4;

struct NodeInternals {
    using Extras = Node::Extras;
    static Node::Extras& extras(Node& n);
    static Node::Extras* extrasIfAny(const Node& n) { return n.extras_.get(); }
    static void markScene(Node& n) { n.isScene_ = true; }
    static bool releasePending(const Node& n) { return n.releasePending_; }
    static void setReleasePending(Node& n, bool on) { n.releasePending_ = on; }
    // One-by-one listeners tied to a node (touch.cpp).
    static void tieListener(std::shared_ptr<TouchListener> listener, Node& owner);
    static void untieListener(const std::shared_ptr<TouchListener>& listener);
    static void clearOwner(TouchListener& listener);

    // The runner's bookkeeping (scene_runner.cpp): the list of nodes to step and the queue of
    // nodes to destroy after the frame.
    static void track(Node& n);  // puts a node with actions or timers on the list (once)
    static void untrack(Node& n);  // a dying node leaves the list
    static void cancelRelease(Node& n);
    // The frame number stamped on actions and timers started now: the running frame's while one
    // runs (they then start counting with the next frame), else 0.
    static std::uint64_t birthFrame();

    // The node whose actions are being stepped: a sequence asks, after each step it finishes,
    // whether a call-back of its own has stopped the node's actions or destroyed the node.
    static void beginStepping(Node& n);
    static void endStepping();
    static void noteDeath(const Node& n);
    static unsigned actionGeneration(const Node& n);
    static bool actionsInterrupted(const Node& target, unsigned generation);

    // Steps the actions, then the timers, of the listed nodes that are in one of `scenes`.
    // Nodes destroyed meanwhile leave a null in the list; the list is compacted at the end.
    // True when an action stepped or a timer fired.
    static bool stepNodes(std::vector<Node*>& nodes, const std::vector<Scene*>& scenes, float dt, std::uint64_t frame);
    // Seconds from the last frame until one of the listed nodes in `scenes` has something to do:
    // 0 for a running action, the time left to the earliest timer, infinity for none.
    static double secondsToNextStep(const std::vector<Node*>& nodes, const std::vector<Scene*>& scenes);
};

}  // namespace engine
