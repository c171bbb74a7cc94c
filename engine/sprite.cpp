// A picture node: sized by its image, drawn tinted by its colour at its displayed opacity.
#include "engine/sprite.h"

#include "engine/draw_order.h"
#include "engine/node_internals.h"
#include "engine/painter.h"

namespace engine {

Sprite* Sprite::create(std::string_view file) { return new Sprite(file); }

Sprite* Sprite::create(const CachedImage& entry) { return new Sprite(entry); }

Sprite::Sprite(std::string_view file) : Sprite(cachedImage(file)) {}

Sprite::Sprite(const CachedImage& entry) : image_(&entry) {
    setAnchorPoint({0.5f, 0.5f});
    if (const Image* picture = image()) setContentSize(picture->size());
}

void Sprite::draw(Painter& painter, const DrawStep& step) const {
    const Image* picture = image();
    if (!picture) return;
    painter.image(*picture, step.world, getContentSize(), tinted({}, getColor(), step.opacity));
}

}  // namespace engine
