// Button items and menus. A menu holds items: it selects the item under a touch when the touch
// begins, activates it when the touch ends (calling its callback) and unselects it when the
// touch is cancelled. A disabled or hidden menu declines touches. The touch handlers are virtual
// so that a derived menu can change how a touch ends.
#pragma once

#include "engine/node.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Sprite;
class TouchListener;
struct Touch;

// A button of two sprites: the normal one shows, the selected one while pressed.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    // Takes ownership of both sprites; the item's content size is the normal sprite's.
    static MenuItem* create(Sprite* normal, Sprite* selected, Callback callback);
    MenuItem(Sprite* normal, Sprite* selected, Callback callback);

    virtual void selected();
    virtual void unselected();
    virtual void activate();
    bool isSelected() const { return selected_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedImage_; }

private:
    Sprite* normal_;
    Sprite* selectedImage_;
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class Menu : public Node {
public:
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    Menu();
    ~Menu() override;

    // Fills the window, positioned by its bottom-left corner, items as children (the n-th with
    // local order n), cascading opacity, and a swallowing one-by-one listener tied to the menu.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    MenuItem* selectedItem() const { return selectedItem_; }

    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);

protected:
    enum class State { Waiting, TrackingTouch };
    // The visible, enabled item under the touch, searching the last added first.
    MenuItem* itemForTouch(const Touch& touch) const;
    // Registers `listener` (its handlers already set) with the scene's dispatch, tied to this menu.
    void attachListener(std::shared_ptr<TouchListener> listener);

    bool enabled_ = false;
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine
