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

namespace {

std::uint64_t lastSerial = 0;

}  // namespace

void Label::setString(const std::string& text) {
    if (serial_ != 0 && text == text_) return;
    text_ = text;
    serial_ = ++lastSerial;
    setContentSize(measureText(fontFile_, fontSize_, text_));
}

void Label::draw(Painter& painter, const DrawStep& step) const {
    if (text_.empty()) return;
    painter.keptText(serial_, fontFile_, fontSize_, text_, tinted(textColor_, getColor(), step.opacity), step.world,
                     getContentSize());
}

}  // namespace engine
