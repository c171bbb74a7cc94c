// A line of TTF text, sized by measuring it in its font.
#include "engine/label.h"

#include "engine/draw_order.h"
#include "engine/node_internals.h"
#include "engine/painter.h"
#include "engine/resources.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size) {
    return new Label(text, fontFile, size);
}

Label::Label(const std::string& text, const std::string& fontFile, float size) : fontFile_(fontFile), fontSize_(size) {
    setAnchorPoint({0.5f, 0.5f});
    setString(text);
}

void Label::setString(const std::string& text) {
    text_ = text;
    setContentSize(measureText(fontFile_, fontSize_, text_));
}

void Label::draw(Painter& painter, const DrawStep& step) const {
    if (text_.empty()) return;
    painter.text(fontFile_, fontSize_, text_, tinted(textColor_, getColor(), step.opacity), step.world,
                 getContentSize());
}

}  // namespace engine
