// The scene runner: the scene on show, scene changes applied between frames, slides, the frame
// itself and the queue of nodes to destroy once the frame is over.
#include "engine/scene_runner.h"

#include "engine/http.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/node_internals.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/view.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Nodes may outlive the runner (a scene held by another process-wide object); they must not
// reach back into it then.
bool runnerAlive = false;

}  // namespace

// The runner is built at the first call and destroyed at process exit. Its constructor and
// destructor set runnerAlive, which the NodeInternals functions below check first, so a node that
// outlives the runner does not call in here.
SceneRunner& SceneRunner::instance() {
    static SceneRunner runner;
    return runner;
}

SceneRunner::SceneRunner() { runnerAlive = true; }

// The order matters: scenes and queued nodes are destroyed while runnerAlive is still true and the
// lists still exist, so nodes dying here can still take themselves out of stepping_ and
// releaseQueue_. The flag falls last, for nodes held elsewhere.
SceneRunner::~SceneRunner() {
    pending_.reset();
    outgoing_.reset();
    running_.reset();
    destroyReleased();
    runnerAlive = false;
}

void SceneRunner::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size SceneRunner::visibleSize() const { return view_ ? view_->visibleSize() : Size{480, 950}; }

// --- scenes -------------------------------------------------------------------------------

void SceneRunner::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        log("engine", "runWithScene: no scene given", LogLevel::Warning);
        return;
    }
    // Only the first scene goes on show at once; with one already running, the call becomes a
    // change that waits for the end of a frame.
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
}

void SceneRunner::replaceScene(std::shared_ptr<Scene> scene) { replaceScene(std::move(scene), Slide::FromRight, 0); }

void SceneRunner::replaceScene(std::shared_ptr<Scene> scene, Slide slide, float seconds) {
    if (!scene) {
        log("engine", "replaceScene: no scene given", LogLevel::Warning);
        return;
    }
    // One change can wait at a time, so a later request before it is applied replaces the earlier
    // one. Zero or negative seconds mean no slide, which also keeps slideSeconds_ positive
    // whenever outgoing_ is set.
    pending_ = std::make_unique<PendingChange>(PendingChange{std::move(scene), seconds > 0, slide, seconds});
}

Scene* SceneRunner::runningScene() const { return running_.get(); }

bool SceneRunner::inTransition() const { return outgoing_ != nullptr; }

std::vector<SceneRunner::ShownScene> SceneRunner::shownScenes() const {
    std::vector<ShownScene> shown;
    if (outgoing_) {
        // With a width of 480 and 0.1 s of a 0.4 s slide gone, t is 0.25 and the incoming scene
        // stands at 360, or at -360 when it comes from the left. The outgoing scene stays at 0 and
        // is covered.
        double t = std::min(1.0, slideElapsed_ / slideSeconds_);
        float width = visibleSize().width;
        float offset = static_cast<float>(width * (1 - t));
        shown.push_back({outgoing_.get(), 0});
        shown.push_back({running_.get(), slide_ == Slide::FromRight ? offset : -offset});
    } else if (running_) {
        shown.push_back({running_.get(), 0});
    }
    return shown;
}

// Both scenes of a slide keep their actions and timers running, the incoming one first.
std::vector<Scene*> SceneRunner::tickedScenes() const {
    std::vector<Scene*> scenes;
    if (running_) scenes.push_back(running_.get());
    if (outgoing_) scenes.push_back(outgoing_.get());
    return scenes;
}

void SceneRunner::applySceneChange(float dt) {
    if (outgoing_) {
        slideElapsed_ += dt;
        // The epsilon ends the slide in this frame when the summed dt falls short of the length
        // only by rounding.
        if (slideElapsed_ + kTimeEpsilon >= slideSeconds_) outgoing_.reset();
    }
    if (!pending_) return;
    // Moved out before any scene is let go, so a change asked for by code that runs as a scene
    // dies lands in an empty pending_ and waits for the next frame.
    std::unique_ptr<PendingChange> change = std::move(pending_);
    // A change asked for during a slide ends that slide first.
    outgoing_.reset();
    if (change->scene == running_) return;
    // The old scene moves to outgoing_, which keeps it alive until the slide is over. Without a
    // slide, the assignment to running_ below drops the runner's hold on it at once.
    if (change->animated && running_) {
        outgoing_ = std::move(running_);
        slide_ = change->slide;
        slideSeconds_ = change->seconds;
        slideElapsed_ = 0;
    }
    running_ = std::move(change->scene);
}

// --- frames -------------------------------------------------------------------------------

void SceneRunner::frame(float dt) {
    if (!loopRunning_) return;
    // Raised before nodes are stepped, so the first frame is number 1 and birthFrame can use 0 for
    // nodes made outside a frame.
    ++frameNumber_;
    inFrame_ = true;
    time_ += dt;
    store().refresh();
    bool worked = HttpClient::instance().deliverCompletions() > 0;
    // stepNodes stands on the left of the || so that it runs even when a completion has already
    // counted as work.
    worked = NodeInternals::stepNodes(stepping_, tickedScenes(), dt, frameNumber_) || worked;
    // Read before applySceneChange, which may clear both: the frame that ends a slide or swaps the
    // scene must still ask for a redraw.
    worked = worked || pending_ || outgoing_;
    applySceneChange(dt);
    inFrame_ = false;
    // Nodes are deleted only now, when no handler or stepping loop of this frame can still be
    // using them.
    destroyReleased();
    if (worked) redraw_ = true;
}

double SceneRunner::secondsToNextFrame() const {
    if (!loopRunning_) return std::numeric_limits<double>::infinity();
    if (pending_ || outgoing_) return 0;
    const double step = NodeInternals::secondsToNextStep(stepping_, tickedScenes());
    // A request in flight only shortens the wait: with an interval of 1/60 s, a timer due in 2 s
    // gives 1/60 s, and one due in 5 ms still gives 5 ms.
    return HttpClient::instance().inFlight() > 0 ? std::min(step, frameInterval_) : step;
}

void SceneRunner::releaseLater(Node* node) {
    // The flag on the node keeps it from being queued, and so deleted, twice. Null is ignored.
    if (!node || NodeInternals::releasePending(*node)) return;
    NodeInternals::setReleasePending(*node, true);
    releaseQueue_.push_back(node);
}

void SceneRunner::cancelRelease(Node* node) {
    NodeInternals::setReleasePending(*node, false);
    std::erase(releaseQueue_, node);
}

void SceneRunner::destroyReleased() {
    // Destructors may release more nodes (a dying scene's timers hold nothing, but game code in
    // destructors might); keep going until the queue stays empty.
    while (!releaseQueue_.empty()) {
        std::vector<Node*> batch;
        // The batch is taken out first because a destructor that calls releaseLater appends to
        // releaseQueue_, which would invalidate a loop running over it. The outer loop picks up
        // the newcomers.
        batch.swap(releaseQueue_);
        for (Node* n : batch) {
            NodeInternals::setReleasePending(*n, false);
            delete n;
        }
    }
}

// --- input --------------------------------------------------------------------------------

void SceneRunner::dispatchTouches(TouchPhase phase, std::vector<Touch>& touches) {
    if (currentMessageBox()) {
        routeToMessageBox(phase, touches);
        return;
    }
    // With no box up, an earlier press on OK is forgotten, so its touch id cannot count for a
    // later box.
    okTouchId_ = -1;
    if (!running_ || inTransition()) return;
    redraw_ = true;
    running_->touchDispatch().dispatch(phase, touches);
}

void SceneRunner::routeToMessageBox(TouchPhase phase, std::vector<Touch>& touches) {
    const MessageBoxView* box = currentMessageBox();
    redraw_ = true;
    bool dismiss = false;
    for (const Touch& t : touches) {
        bool onOk = box->okButton.contains(t.location);
        if (phase == TouchPhase::Began && onOk) okTouchId_ = t.id;
        // The box closes only when the same touch went down and came up on OK. If touch 7 goes
        // down on OK and lifts beside it, nothing is dismissed and the id is cleared below.
        if (phase == TouchPhase::Ended && onOk && t.id == okTouchId_) dismiss = true;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            if (t.id == okTouchId_) okTouchId_ = -1;
    }
    // A touch the scene took before the box came up ends for the scene as cancelled, so that a
    // button held at that moment is let go without firing.
    if ((phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) && running_ && !inTransition())
        running_->touchDispatch().dispatch(TouchPhase::Cancelled, touches);
    // Left until after the loop, which reads the box through a pointer.
    if (dismiss) dismissMessageBox();
}

// --- the runner's side of node bookkeeping -------------------------------------------------

void NodeInternals::track(Node& n) {
    Node::Extras& ex = extras(n);
    if (ex.tickSlot >= 0 || !runnerAlive) return;
    auto& list = SceneRunner::instance().stepping_;
    // tickSlot is the node's index in stepping_; -1 means not listed, so tracking a node twice
    // adds it once.
    ex.tickSlot = static_cast<std::ptrdiff_t>(list.size());
    list.push_back(&n);
}

void NodeInternals::untrack(Node& n) {
    Node::Extras& ex = extras(n);
    // The entry is set to null, not erased: erasing would shift the nodes behind it and make their
    // slots wrong.
    if (ex.tickSlot >= 0 && runnerAlive) SceneRunner::instance().stepping_[ex.tickSlot] = nullptr;
    ex.tickSlot = -1;
}

void NodeInternals::cancelRelease(Node& n) {
    if (runnerAlive)
        SceneRunner::instance().cancelRelease(&n);
    else
        n.releasePending_ = false;
}

// Gives the current frame's number to a node made while a frame runs, and 0 otherwise, including
// after the runner is gone.
std::uint64_t NodeInternals::birthFrame() {
    if (!runnerAlive) return 0;
    const SceneRunner& r = SceneRunner::instance();
    return r.inFrame_ ? r.frameNumber_ : 0;
}

}  // namespace engine
