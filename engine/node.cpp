// The node tree: ownership, deferred destruction of removed nodes, transforms and the per-node
// bookkeeping of actions, timers and touch listeners.
#include "engine/node.h"

#include "engine/log.h"
#include "engine/node_internals.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"

#include <algorithm>

namespace engine {

Node::Node() = default;

Node::~Node() {
    // keptDrawOrder recognises its root by address and this version, so a death must change it
    // even for a node without a parent.
    ++orderVersion_;
    // If an action of this node is being stepped, this tells the action code that its target has
    // gone.
    NodeInternals::noteDeath(*this);
    detachFromParent();  // deleted directly while still a child: the parent must not keep it
    if (releasePending_) NodeInternals::cancelRelease(*this);
    if (extras_) {
        if (extras_->tickSlot >= 0) NodeInternals::untrack(*this);
        for (auto& listener : extras_->listeners) NodeInternals::clearOwner(*listener);
    }
    // Clearing the child's parent first makes its own destructor skip detachFromParent, which
    // would otherwise erase from the list this loop is walking.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        delete child;
    }
}

void Node::setDrawBounds(Rect bounds) { NodeInternals::extras(*this).drawBounds = bounds; }

// Allocates the extras on first use, so merely asking creates them; code that only reads checks
// extras_ or calls extrasIfAny instead.
Node::Extras& NodeInternals::extras(Node& n) {
    if (!n.extras_) n.extras_ = std::make_unique<Node::Extras>();
    return *n.extras_;
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        log("engine", "addChild: no node given", LogLevel::Warning);
        return;
    }
    if (child->parent_) {
        log("engine", "addChild: the node already has a parent", LogLevel::Warning);
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused along with adding one of
    // its ancestors. Either would make a loop that the upward walks here never leave.
    for (const Node* up = this; up; up = up->parent_) {
        if (up == child) {
            log("engine", "addChild: a node cannot be its own descendant", LogLevel::Warning);
            return;
        }
    }
    // A node removed earlier in this frame and adopted again must not be destroyed.
    if (child->releasePending_) NodeInternals::cancelRelease(*child);
    child->parent_ = this;
    children_.push_back(child);
    ++orderVersion_;
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) child->setLocalZOrder(localZOrder);
    addChild(child);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The find relies on parent_ being set only while the node is in that parent's list; erasing
    // at end() would be undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    ++orderVersion_;
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    child->detachFromParent();
    SceneRunner::instance().releaseLater(child);
}

void Node::removeAllChildren() {
    std::vector<Node*> old;
    // The list is emptied before any child is handed over, so this node already has no children
    // when the first one reaches the runner.
    old.swap(children_);
    ++orderVersion_;
    for (Node* child : old) {
        child->parent_ = nullptr;
        SceneRunner::instance().releaseLater(child);
    }
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The cast is valid only because isScene_ marks the root as a Scene; a detached subtree ends
    // at an unmarked root and gives null.
    return n->isScene_ ? static_cast<Scene*>(const_cast<Node*>(n)) : nullptr;
}

// --- properties ---------------------------------------------------------------------------

std::uint8_t Node::getDisplayedOpacity() const {
    // Division truncates at each level: an opacity of 128 under a cascading parent of 128 gives
    // 128 * 128 / 255 = 64.
    unsigned value = opacity_;
    // Each cascading ancestor multiplies in its own opacity; a non-cascading one stops the chain.
    for (const Node* up = parent_; up && up->cascadeOpacity_; up = up->parent_) value = value * up->opacity_ / 255;
    return static_cast<std::uint8_t>(value);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- space --------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    // Scaling is about the anchor; ignoring the anchor for positioning puts the node's origin
    // (at scale 1) on its position.
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    float x = position_.x, y = position_.y;
    if (ignoreAnchor_) {
        x += ax;
        y += ay;
    }
    // With width 100, anchor 0.5, scale 2 and position 200, the left edge lands at 200 - 50 * 2 =
    // 100 and the right at 300, so the anchor stays at 200. Ignoring the anchor first moves x to
    // 250, giving 150 to 350.
    return {scaleX_, 0, 0, scaleY_, x - ax * scaleX_, y - ay * scaleY_};
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* up = parent_; up; up = up->parent_) t = up->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    Affine t = nodeToParentTransform();
    Vec2 a = t.apply({0, 0}), b = t.apply({contentSize_.width, contentSize_.height});
    // A negative scale swaps the mapped corners, so the smaller coordinate is picked on each axis
    // to keep width and height from going negative.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

bool Node::containsWorldPoint(Vec2 world) const {
    return Rect{0, 0, contentSize_.width, contentSize_.height}.contains(convertToNodeSpace(world));
}

// --- actions and timers -------------------------------------------------------------------

void Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        log("engine", "runAction: no action given", LogLevel::Warning);
        return;
    }
    action->start(this);
    Extras& ex = NodeInternals::extras(*this);
    // The birth frame makes stepActions skip an action started during the running frame, so it
    // does not receive time that passed before it began.
    ex.actions.push_back({std::move(action), NodeInternals::birthFrame()});
    NodeInternals::track(*this);
}

void Node::stopAllActions() {
    if (!extras_) return;
    // An action being stepped has been moved out of its slot, so clearing cannot destroy it. The
    // new generation makes stepActions break off and drop it instead of putting it back.
    extras_->actions.clear();
    ++extras_->actionGeneration;
}

std::size_t Node::getNumberOfRunningActions() const {
    // An action that is being stepped leaves a null slot, so a callback asking from inside it does
    // not count that action.
    if (!extras_) return 0;
    return std::count_if(extras_->actions.begin(), extras_->actions.end(),
                         [](const Extras::RunningAction& a) { return a.action != nullptr; });
}

namespace {

void addTimer(Node& node, Node::TimerCallback callback, double interval, const std::string& key, bool repeat) {
    // Dropping the old timer first keeps at most one live timer per key. During stepping the old
    // one stays in the list marked dead, and the new one is appended behind it.
    node.unschedule(key);
    auto timer = std::make_unique<NodeTimer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->bornFrame = NodeInternals::birthFrame();
    // Timers are held by pointer, so the one whose callback is running stays put when this append
    // makes the vector reallocate.
    NodeInternals::extras(node).timers.push_back(std::move(timer));
    NodeInternals::track(node);
}

}  // namespace

// A delay of zero still waits for a step: the callback runs the first time stepTimers reaches the
// timer, which is the next frame if it was scheduled during one.
void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    addTimer(*this, std::move(callback), delay, key, false);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    addTimer(*this, std::move(callback), interval, key, true);
}

void Node::unschedule(const std::string& key) {
    if (!extras_) return;
    auto& timers = extras_->timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if ((*it)->dead || (*it)->key != key) continue;
        // While timers are stepped the list must keep its shape; the sweep afterwards erases.
        if (extras_->steppingTimers)
            (*it)->dead = true;
        else
            timers.erase(it);
        // Erasing invalidates the iterator, and no second live timer can have the key, so the
        // search ends here.
        return;
    }
}

void Node::unscheduleAll() {
    if (!extras_) return;
    // A callback may call this from within stepTimers, which indexes the list up to a count taken
    // beforehand; clearing it there would leave those indexes past the end.
    if (extras_->steppingTimers)
        for (auto& t : extras_->timers) t->dead = true;
    else
        extras_->timers.clear();
}

bool Node::isScheduled(const std::string& key) const {
    if (!extras_) return false;
    // Dead timers do not count. A one-shot timer is marked dead before its callback runs, so it
    // already reads as unscheduled there.
    for (const auto& t : extras_->timers)
        if (!t->dead && t->key == key) return true;
    return false;
}

}  // namespace engine
