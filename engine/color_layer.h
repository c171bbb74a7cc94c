// A rectangle filled with one colour. Positioned by its bottom-left corner.
#pragma once

#include "engine/node.h"

namespace engine {

class ColorLayer : public Node {
public:
    ColorLayer();
    // Colour (its alpha is the layer's opacity) and size; false when the layer cannot be set up.
    bool initWithColor(Color4 color, float width, float height);
    void draw(Painter& painter, const DrawStep& step) const override;
};

}  // namespace engine
