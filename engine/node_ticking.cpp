// One frame of actions and timers over the nodes that have any. Callbacks may start and stop
// actions, schedule and unschedule timers, remove nodes and even destroy them (by dropping the
// last hold on a scene), so every step re-checks that its node is still there.
#include "engine/node_internals.h"
#include "engine/scene.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

const Node* steppingNode = nullptr;
bool steppingNodeDied = false;

bool inTickedScene(const Node& n, const std::vector<Scene*>& scenes) {
    Scene* s = n.getScene();
    return s && std::find(scenes.begin(), scenes.end(), s) != scenes.end();
}

// Steps the node's actions; false when the node died during a step.
bool stepActions(std::vector<Node*>& nodes, std::size_t slot, float dt, std::uint64_t frame) {
    Node* node = nodes[slot];
    NodeInternals::Extras& ex = NodeInternals::extras(*node);
    const unsigned generation = ex.actionGeneration;
    const std::size_t count = ex.actions.size();
    for (std::size_t i = 0; i < count && i < ex.actions.size(); ++i) {
        if (ex.actions[i].bornFrame == frame || !ex.actions[i].action) continue;
        // The action leaves its slot while it runs, so that a callback that stops every action
        // of the node cannot destroy the action under its own feet.
        std::unique_ptr<Action> running = std::move(ex.actions[i].action);
        NodeInternals::beginStepping(*node);
        running->step(dt);
        NodeInternals::endStepping();
        if (nodes[slot] != node) return false;
        if (ex.actionGeneration != generation) break;
        if (!running->isDone()) ex.actions[i].action = std::move(running);
    }
    std::erase_if(ex.actions, [](const NodeInternals::Extras::RunningAction& a) { return !a.action; });
    return true;
}

bool hasActionToStep(const NodeInternals::Extras& ex, std::uint64_t frame) {
    return std::any_of(ex.actions.begin(), ex.actions.end(), [frame](const NodeInternals::Extras::RunningAction& a) {
        return a.action && a.bornFrame != frame;
    });
}

// Steps the node's timers; true when one fired.
bool stepTimers(std::vector<Node*>& nodes, std::size_t slot, float dt, std::uint64_t frame) {
    Node* node = nodes[slot];
    NodeInternals::Extras& ex = NodeInternals::extras(*node);
    ex.steppingTimers = true;
    const std::size_t count = ex.timers.size();
    bool alive = true, fired = false;
    for (std::size_t i = 0; i < count && alive; ++i) {
        NodeTimer& t = *ex.timers[i];
        if (t.dead || t.bornFrame == frame) continue;
        t.elapsed += dt;
        if (t.interval > 0 && t.elapsed + kTimeEpsilon < t.interval) continue;
        float sinceLast = static_cast<float>(t.elapsed);
        Node::TimerCallback callback;
        if (t.repeat) {
            // At most one call per frame; the remainder keeps the rhythm of the interval.
            t.elapsed = t.interval > 0 ? std::max(0.0, t.elapsed - t.interval) : 0;
            if (t.interval > 0 && t.elapsed >= t.interval) t.elapsed = 0;
            callback = t.callback;
        } else {
            t.dead = true;
            callback = std::move(t.callback);
        }
        fired = true;
        if (callback) callback(sinceLast);
        alive = nodes[slot] == node;
    }
    if (!alive) return fired;
    ex.steppingTimers = false;
    std::erase_if(ex.timers, [](const std::unique_ptr<NodeTimer>& t) { return t->dead; });
    return fired;
}

}  // namespace

void NodeInternals::beginStepping(Node& n) {
    steppingNode = &n;
    steppingNodeDied = false;
}

void NodeInternals::endStepping() { steppingNode = nullptr; }

void NodeInternals::noteDeath(const Node& n) {
    if (&n == steppingNode) steppingNodeDied = true;
}

unsigned NodeInternals::actionGeneration(const Node& n) {
    const Extras* ex = extrasIfAny(n);
    return ex ? ex->actionGeneration : 0;
}

bool NodeInternals::actionsInterrupted(const Node& target, unsigned generation) {
    if (&target == steppingNode && steppingNodeDied) return true;
    return actionGeneration(target) != generation;
}

bool NodeInternals::stepNodes(std::vector<Node*>& nodes, const std::vector<Scene*>& scenes, float dt,
                              std::uint64_t frame) {
    // Only nodes already listed take part; nodes that get their first action or timer during
    // this frame are appended and start with the next one.
    const std::size_t count = nodes.size();
    bool worked = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!nodes[i] || !inTickedScene(*nodes[i], scenes)) continue;
        worked = worked || hasActionToStep(extras(*nodes[i]), frame);
        stepActions(nodes, i, dt, frame);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (nodes[i] && inTickedScene(*nodes[i], scenes)) worked = stepTimers(nodes, i, dt, frame) || worked;

    // Drop the dead and the idle, and tell the rest where they now stand.
    std::size_t kept = 0;
    for (Node* n : nodes) {
        if (!n) continue;
        NodeInternals::Extras& ex = extras(*n);
        if (ex.actions.empty() && ex.timers.empty()) {
            ex.tickSlot = -1;
            continue;
        }
        ex.tickSlot = static_cast<std::ptrdiff_t>(kept);
        nodes[kept++] = n;
    }
    nodes.resize(kept);
    return worked;
}

double NodeInternals::secondsToNextStep(const std::vector<Node*>& nodes, const std::vector<Scene*>& scenes) {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Node* n : nodes) {
        if (!n || !inTickedScene(*n, scenes)) continue;
        const Extras* ex = extrasIfAny(*n);
        if (!ex) continue;
        if (!ex->actions.empty()) return 0;
        for (const auto& t : ex->timers)
            if (!t->dead) soonest = std::min(soonest, std::max(0.0, t->interval - t->elapsed));
    }
    return soonest;
}

}  // namespace engine
