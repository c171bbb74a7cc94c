// The button container of the list scene and its dialogs: a menu that lets touches through to
// the scroll view under it, and presses a button only when the touch ends close to where it began,
// so that a drag starting on a button scrolls instead.
#pragma once

#include "engine/geometry.h"
#include "engine/menu.h"

#include <cstdarg>
#include <vector>

class ScrollMenu : public engine::Menu {
public:
    // Each returns a new menu holding the items, or null when it cannot be set up. `create` and
    // `createWithItems` take further items up to a null one.
    static ScrollMenu* create(engine::MenuItem* item, ...);
    static ScrollMenu* createWithItem(engine::MenuItem* item);
    static ScrollMenu* createWithItems(engine::MenuItem* first, va_list args);
    static ScrollMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    // Farthest a touch may end from where it began, on each axis, and still press.
    static constexpr float kTapSlop = 30;

    engine::Vec2 touch_start;  // world coordinates
    engine::Vec2 touch_end;
};
