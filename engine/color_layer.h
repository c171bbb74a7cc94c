// A rectangle filled with one colour. Positioned by its bottom-left corner. With touch handling
// on (a dialog while it is open) it takes every touch that reaches it, so nothing under it hears
// one; the buttons drawn above it get theirs first.
#pragma once

#include "engine/node.h"

#include <memory>

namespace engine {

class TouchListener;

class ColorLayer : public Node {
public:
    ColorLayer();
    ~ColorLayer() override;
    // Colour (its alpha is the layer's opacity) and size; false when the layer cannot be set up.
    bool initWithColor(Color4 color, float width, float height);
    void draw(Painter& painter, const DrawStep& step) const override;

    // Off by default; a hidden layer takes nothing.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }

private:
    std::shared_ptr<TouchListener> listener_;
    bool touchEnabled_ = false;
};

}  // namespace engine
