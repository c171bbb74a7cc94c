// Touch input. One-by-one listeners see each touch alone: a listener that returns true from
// `onTouchBegan` claims the touch and alone receives its moves and end; a claiming listener that
// swallows keeps the touch from every listener after it. All-at-once listeners then receive the
// touches that were not swallowed, as one set per event.
//
// Order: fixed priorities below 0 (lowest first), then listeners tied to a node by the node's
// place in the drawing sequence (drawn last first), then fixed priorities above 0 (lowest
// first); one-by-one listeners before all-at-once listeners.
#pragma once

#include "engine/geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;
class Scene;

struct Touch {
    int id = 0;
    Vec2 location;  // design coordinates, origin bottom left
    Vec2 previousLocation;
    Vec2 startLocation;
};

class TouchListener {
public:
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class TouchDispatch;
    friend struct NodeInternals;
    bool swallow_ = false;
    Node* owner_ = nullptr;  // the node it is tied to, cleared when that node dies
};

class MultiTouchListener {
public:
    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A scene's touch dispatch. Switching it off drops every touch event until it is on again;
// a touch already claimed when it is switched off gets no further events.
class TouchDispatch {
public:
    // Tied to `owner`: priority by the owner's place in the drawing sequence; removed when the
    // owner is destroyed.
    void addListener(std::shared_ptr<TouchListener> listener, Node* owner);
    void addListener(std::shared_ptr<TouchListener> listener, int fixedPriority);
    void addListener(std::shared_ptr<MultiTouchListener> listener, int fixedPriority);
    void removeListener(const std::shared_ptr<TouchListener>& listener);
    void removeListener(const std::shared_ptr<MultiTouchListener>& listener);

    void setEnabled(bool on) {
        if (enabled_ && !on) ++offCount_;
        enabled_ = on;
    }
    bool isEnabled() const { return enabled_; }

    // Delivers one event of one or more touches, as described above.
    void dispatch(TouchPhase phase, std::vector<Touch>& touches);

private:
    friend class Scene;
    struct Fixed {
        std::shared_ptr<TouchListener> listener;
        int priority = 0;
    };
    struct Multi {
        std::shared_ptr<MultiTouchListener> listener;
        int fixedPriority = 0;
    };
    struct Claim {
        std::weak_ptr<TouchListener> listener;
        int touchId = 0;
        unsigned offCount = 0;  // claims made before the dispatch was last switched off lapse
    };
    // The one-by-one listeners in delivery order.
    std::vector<std::shared_ptr<TouchListener>> orderedSingles() const;
    void dispatchSingles(TouchPhase phase, std::vector<Touch*>& touches);
    void dispatchMultis(TouchPhase phase, const std::vector<Touch*>& touches);

    Scene* scene_ = nullptr;  // the scene whose tree holds the node-tied listeners
    std::vector<Fixed> fixed_;
    std::vector<Multi> multis_;
    std::vector<Claim> claims_;
    unsigned offCount_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
