// Touch delivery of a scene. Listeners tied to a node live with the node, so a node that is not
// in the scene's tree hears nothing and a dying node takes its listeners with it; listeners with
// a fixed priority live in the dispatch. Handlers may add and remove listeners, remove nodes and
// switch the dispatch off while an event is being delivered.
#include "engine/touch.h"

#include "engine/log.h"
#include "engine/node_internals.h"
#include "engine/node_order.h"
#include "engine/scene.h"

#include <algorithm>

namespace engine {

// Delivers touch events in two passes: dispatchSingles offers each touch to the one-by-one
// listeners and drops the swallowed ones, then dispatchMultis hands over what is left as one set.
// A began handler that returns true leaves a claim, and later phases reach a one-by-one listener
// only through its claim. Both passes walk copies of the listener lists and check the live state
// again before each call, because handlers may change it. For node-tied listeners the owner's list
// and the listener's owner_ describe the same tie, so they have to change together.
void NodeInternals::clearOwner(TouchListener& listener) { listener.owner_ = nullptr; }

void NodeInternals::tieListener(std::shared_ptr<TouchListener> listener, Node& owner) {
    if (!listener) {
        log("engine", "addListener: no listener given", LogLevel::Warning);
        return;
    }
    // A listener has room for one owner, so a second tie is refused, even to the same node; it
    // must be removed first.
    if (listener->owner_) {
        log("engine", "addListener: the listener is already tied to a node", LogLevel::Warning);
        return;
    }
    listener->owner_ = &owner;
    extras(owner).listeners.push_back(std::move(listener));
}

void NodeInternals::untieListener(const std::shared_ptr<TouchListener>& listener) {
    Node* owner = listener ? listener->owner_ : nullptr;
    if (!owner) return;
    // With owner_ cleared, a delivery already under way no longer finds the listener through a
    // node and skips it, unless it is also in the fixed list.
    listener->owner_ = nullptr;
    std::erase(extras(*owner).listeners, listener);
}

void TouchDispatch::addListener(std::shared_ptr<TouchListener> listener, Node* owner) {
    if (!owner) {
        log("engine", "addListener: no owner given", LogLevel::Warning);
        return;
    }
    NodeInternals::tieListener(std::move(listener), *owner);
}

void TouchDispatch::addListener(std::shared_ptr<TouchListener> listener, int fixedPriority) {
    if (!listener) {
        log("engine", "addListener: no listener given", LogLevel::Warning);
        return;
    }
    fixed_.push_back({std::move(listener), fixedPriority});
}

void TouchDispatch::addListener(std::shared_ptr<MultiTouchListener> listener, int fixedPriority) {
    if (!listener) {
        log("engine", "addListener: no listener given", LogLevel::Warning);
        return;
    }
    multis_.push_back({std::move(listener), fixedPriority});
}

void TouchDispatch::removeListener(const std::shared_ptr<TouchListener>& listener) {
    if (!listener) return;
    NodeInternals::untieListener(listener);
    // Adding does not look for duplicates, so this erases every entry that holds the listener.
    std::erase_if(fixed_, [&](const Fixed& f) { return f.listener == listener; });
}

void TouchDispatch::removeListener(const std::shared_ptr<MultiTouchListener>& listener) {
    std::erase_if(multis_, [&](const Multi& m) { return m.listener == listener; });
}

std::vector<std::shared_ptr<TouchListener>> TouchDispatch::orderedSingles() const {
    std::vector<Fixed> fixed = fixed_;
    // A stable sort keeps listeners of equal priority in the order they were added.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const Fixed& a, const Fixed& b) { return a.priority < b.priority; });
    std::vector<std::shared_ptr<TouchListener>> out;
    auto f = fixed.begin();
    // Priorities 5, -1 and 0 are sorted to -1, 0, 5: this loop takes -1 and stops, so 0 and 5 come
    // after the node-tied listeners.
    for (; f != fixed.end() && f->priority < 0; ++f) out.push_back(f->listener);
    if (scene_) {
        const std::vector<const Node*>& order = keptDrawOrder(*scene_);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (const NodeInternals::Extras* ex = NodeInternals::extrasIfAny(**it))
                out.insert(out.end(), ex->listeners.begin(), ex->listeners.end());
    }
    for (; f != fixed.end(); ++f) out.push_back(f->listener);
    return out;
}

namespace {

// Still reachable by touches: tied to a node of this scene, or still in the fixed list.
template <typename FixedList>
bool registered(const TouchListener& l, Node* owner, const Scene* scene, const FixedList& fixed) {
    // For a tied listener the owner's scene alone decides, so one whose node has left this scene
    // during delivery is passed over even if it also has a fixed entry.
    if (owner) return owner->getScene() == scene;
    return std::any_of(fixed.begin(), fixed.end(), [&](const auto& f) { return f.listener.get() == &l; });
}

}  // namespace

void TouchDispatch::dispatchSingles(TouchPhase phase, std::vector<Touch*>& touches) {
    // A copy: it keeps every listener alive while handlers run, whatever they remove.
    const auto listeners = orderedSingles();
    // A claim made at offCount 0 is dropped here once the dispatch has been switched off and on,
    // since offCount_ is then 1. The weak pointer lets a claim outlast its listener without
    // keeping it alive.
    std::erase_if(claims_, [&](const Claim& c) { return c.offCount != offCount_ || c.listener.expired(); });
    std::vector<Touch*> swallowed;

    for (Touch* touch : touches) {
        // Touch ids can come round again, so a new touch first clears claims left under its id;
        // otherwise its moves could reach a listener that claimed the earlier touch.
        if (phase == TouchPhase::Began) std::erase_if(claims_, [&](const Claim& c) { return c.touchId == touch->id; });
        for (const auto& l : listeners) {
            if (!enabled_) return;
            if (!registered(*l, l->owner_, scene_, fixed_)) continue;
            if (phase == TouchPhase::Began) {
                if (!l->onTouchBegan) continue;
                auto began = l->onTouchBegan;  // the handler may replace itself
                if (!began(*touch)) continue;
                claims_.push_back({l, touch->id, offCount_});
            } else {
                // Matches both touch and listener, because several listeners that do not swallow
                // may claim the same touch, each with its own entry. A listener that returned
                // false has none and is skipped.
                auto claim = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) {
                    return c.touchId == touch->id && c.listener.lock() == l;
                });
                if (claim == claims_.end()) continue;
                // An ended or cancelled touch gives up its claim even when no handler is set.
                // Erasing before the call also means the iterator is not used after a handler has
                // had the chance to change claims_.
                if (phase != TouchPhase::Moved) claims_.erase(claim);
                const auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                                      : phase == TouchPhase::Ended ? l->onTouchEnded
                                                                   : l->onTouchCancelled;
                if (handler) {
                    auto call = handler;
                    call(*touch);
                }
            }
            // Reached only by a listener that claimed this touch. The flag is read on each event
            // and after the handler, so a change made inside the handler already counts; the break
            // ends this touch only.
            if (l->swallow_) {
                swallowed.push_back(touch);
                break;
            }
        }
    }
    // Swallowed touches are removed after the loop, since erasing from `touches` while it is being
    // walked would invalidate the iteration.
    std::erase_if(touches,
                  [&](Touch* t) { return std::find(swallowed.begin(), swallowed.end(), t) != swallowed.end(); });
}

void TouchDispatch::dispatchMultis(TouchPhase phase, const std::vector<Touch*>& touches) {
    std::vector<Multi> multis = multis_;
    std::stable_sort(multis.begin(), multis.end(),
                     [](const Multi& a, const Multi& b) { return a.fixedPriority < b.fixedPriority; });
    for (const Multi& m : multis) {
        if (!enabled_) return;
        // The copy still holds a listener that an earlier handler removed, so the live list
        // decides whether it is called.
        if (!std::any_of(multis_.begin(), multis_.end(), [&](const Multi& o) { return o.listener == m.listener; }))
            continue;
        const auto& handler = phase == TouchPhase::Began   ? m.listener->onTouchesBegan
                              : phase == TouchPhase::Moved ? m.listener->onTouchesMoved
                              : phase == TouchPhase::Ended ? m.listener->onTouchesEnded
                                                           : m.listener->onTouchesCancelled;
        if (handler) {
            // Calls a copy, so a handler that assigns a new function to its own slot does not
            // destroy the one running.
            auto call = handler;
            call(touches);
        }
    }
}

void TouchDispatch::dispatch(TouchPhase phase, std::vector<Touch>& touches) {
    if (!enabled_ || touches.empty()) return;
    std::vector<Touch*> remaining;
    // Handlers get pointers to the caller's Touch objects, so a change made by one is seen by the
    // next, and the caller's vector must not grow or shrink until delivery is over.
    for (Touch& t : touches) remaining.push_back(&t);
    dispatchSingles(phase, remaining);
    // Enabled is checked again because a handler in the first pass may have switched the dispatch
    // off. If touches 1 and 2 arrive and 1 is swallowed, the second pass gets a set holding only
    // 2.
    if (enabled_ && !remaining.empty()) dispatchMultis(phase, remaining);
}

}  // namespace engine
