// The one-button menus of the list scene and its dialogs: two pictures with their opacities, a
// tag, a scale and a place, wrapped in a scrolling menu at the origin of its parent.
#pragma once

#include "browser/scroll_menu.h"

#include <string>

struct ButtonLook {
    std::string normal_image;
    int normal_opacity;
    std::string selected_image;
    int selected_opacity;
    float scale;
};

// Both pictures get `global_depth`; activation calls `callback` with the item.
ScrollMenu* make_button(const ButtonLook& look, int tag, engine::Vec2 position, float global_depth,
                        engine::MenuItem::Callback callback);
