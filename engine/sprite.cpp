// A picture node: sized by its image, drawn tinted by its colour at its displayed opacity.
#include "engine/sprite.h"

#include "engine/draw_order.h"
#include "engine/node_internals.h"
#include "engine/painter.h"
#include "engine/resources.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) { return new Sprite(file); }

Sprite::Sprite(const std::string& file) : file_(file), image_(loadImage(file)) {
    setAnchorPoint({0.5f, 0.5f});
    if (image_) setContentSize(image_->size());
}

void Sprite::draw(Painter& painter, const DrawStep& step) const {
    if (!image_) return;
    painter.image(*image_, step.world, getContentSize(), tinted({}, getColor(), step.opacity));
}

}  // namespace engine
