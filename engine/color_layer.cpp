// A filled rectangle, positioned by its bottom-left corner, that can hold back touches.
#include "engine/color_layer.h"

#include "engine/draw_order.h"
#include "engine/log.h"
#include "engine/node_internals.h"
#include "engine/painter.h"
#include "engine/touch.h"

#include <cmath>

namespace engine {

ColorLayer::ColorLayer() { setIgnoreAnchorPointForPosition(true); }

ColorLayer::~ColorLayer() = default;

void ColorLayer::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    // Switching off keeps the listener, and switching on again reuses it, so a layer has at most
    // one.
    if (!on || listener_) return;
    // Made on first use: most layers never take touches.
    listener_ = std::make_shared<TouchListener>();
    listener_->setSwallowTouches(true);
    // The flag and the visibility are read at each touch, so hiding the layer or switching it off
    // works at once with the listener still in place.
    listener_->onTouchBegan = [this](Touch&) { return touchEnabled_ && isVisibleInTree(); };
    NodeInternals::tieListener(listener_, *this);
}

bool ColorLayer::initWithColor(Color4 color, float width, float height) {
    // NaN compares false with 0, so the sign tests alone would let it through. Zero sizes pass. A
    // refused call changes nothing.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
        log("engine", "ColorLayer: unusable size " + std::to_string(width) + " x " + std::to_string(height),
            LogLevel::Warning);
        return false;
    }
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(Painter& painter, const DrawStep& step) const {
    // Uses the opacity worked out by the draw walk, not the layer's own: 128 under a cascading
    // parent at 128 gives 64.
    painter.rect(step.world, getContentSize(), tinted({}, getColor(), step.opacity));
}

}  // namespace engine
