// The scrolling menu: its constructors, a listener that does not swallow, and the per-axis tap rule.
#include "browser/scroll_menu.h"

#include "engine/touch.h"

#include <memory>

// The create functions all lead to createWithArray, which sets the menu up with a listener of its
// own. That listener records where a touch begins and ends, and the distance between the two
// decides whether the base menu sees an ordinary end or a cancel.
ScrollMenu* ScrollMenu::create(engine::MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    ScrollMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

// The nullptr is the end mark that createWithItems looks for; without it, va_arg would read past
// the arguments.
ScrollMenu* ScrollMenu::createWithItem(engine::MenuItem* item) { return create(item, nullptr); }

ScrollMenu* ScrollMenu::createWithItems(engine::MenuItem* first, va_list args) {
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item = first; item; item = va_arg(args, engine::MenuItem*)) items.push_back(item);
    return createWithArray(items);
}

ScrollMenu* ScrollMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    auto* menu = new ScrollMenu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    return menu;
}

bool ScrollMenu::initWithArray(const std::vector<engine::MenuItem*>& items) {
    if (!Menu::initWithArray(items)) return false;
    // Replaces the base menu's swallowing listener, so the scroll view under the buttons still
    // hears every touch.
    auto listener = std::make_shared<engine::TouchListener>();
    listener->setSwallowTouches(false);
    // These handlers hold a bare pointer to the menu, so the listener must not be called once the
    // menu is gone.
    listener->onTouchBegan = [this](engine::Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](engine::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](engine::Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](engine::Touch& t) { Menu::onTouchCancelled(t); };
    attachListener(std::move(listener));
    return true;
}

bool ScrollMenu::onTouchBegan(engine::Touch& touch) {
    touch_start = touch.location;
    return Menu::onTouchBegan(touch);
}

void ScrollMenu::onTouchEnded(engine::Touch& touch) {
    // The end point is stored before the base menu runs the button's callback, because
    // choose_radio reads it from there to find the option meant.
    touch_end = touch.location;
    const float dx = touch_end.x - touch_start.x;
    const float dy = touch_end.y - touch_start.y;
    // Each axis is tested alone and the limit itself still counts as a tap: 30 across and 30 down
    // presses, 31 on either axis cancels. Only the end points matter, so a drag that comes back
    // also presses.
    if (dx > kTapSlop || dy > kTapSlop || dx < -kTapSlop || dy < -kTapSlop)
        Menu::onTouchCancelled(touch);
    else
        Menu::onTouchEnded(touch);
}
