// Actions run on a node frame by frame: a move to a point over a duration, a sequence, a call.
// Time that one step of a sequence leaves over in a frame goes on to the next step in the same
// frame, and calls run as soon as they are reached, so a 0.2 s move followed by a call runs the
// call in the frame in which 0.2 s have passed.
#pragma once

#include "engine/geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Called once when the action starts on its target.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds and returns the part of dt not used (0 while still running).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

// Moves the target's position to `to` in `duration` seconds, linearly; a duration of 0 jumps.
std::unique_ptr<Action> moveTo(float duration, Vec2 to);
// Calls `fn` once.
std::unique_ptr<Action> callFunc(std::function<void()> fn);
// Runs the actions one after the other.
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions);

template <typename... A>
std::unique_ptr<Action> sequence(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::move(actions)), ...);
    return sequence(std::move(list));
}

}  // namespace engine
