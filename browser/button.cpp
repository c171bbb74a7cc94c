// Building a one-button scrolling menu.
#include "browser/button.h"

#include "engine/sprite.h"

#include <algorithm>
#include <cstdint>

namespace {

// Makes the two pictures of a button, joins them in one tagged and scaled item, and wraps that in
// a menu at (0, 0), so the item's position is also its place in the menu's parent. Opacity is
// clamped before it is narrowed to eight bits; otherwise 256 would turn into 0.
engine::Sprite* picture(const std::string& file, int opacity, float global_depth) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
    sprite->setGlobalZOrder(global_depth);
    return sprite;
}

}  // namespace

ScrollMenu* make_button(const ButtonLook& look, int tag, engine::Vec2 position, float global_depth,
                        engine::MenuItem::Callback callback) {
    auto* item = engine::MenuItem::create(picture(look.normal_image, look.normal_opacity, global_depth),
                                          picture(look.selected_image, look.selected_opacity, global_depth),
                                          std::move(callback));
    item->setTag(tag);
    item->setPosition(position);
    item->setScale(look.scale);
    ScrollMenu* menu = ScrollMenu::createWithItem(item);
    menu->setPosition(0, 0);
    return menu;
}
