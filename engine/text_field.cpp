// A one-line text field: placeholder while empty, a limit counted in UTF-8 characters.
#include "engine/text_field.h"

#include "engine/draw_order.h"
#include "engine/node_internals.h"
#include "engine/painter.h"
#include "engine/resources.h"

namespace engine {

namespace {

// Holds the text of an input field, cuts it to a limit and draws either it or the placeholder.
// Setting and typing store the new text first, then cut it with applyLimit, then call measure, so
// the content size comes from the text that was kept. Bytes of the form 10xxxxxx continue a UTF-8
// character, which lets both the limit and deleteBackward work on whole characters.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `characters` UTF-8 characters of `text`.
std::size_t prefixBytes(const std::string& text, int characters) {
    std::size_t i = 0;
    for (int n = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        // Stops at the lead byte after the last wanted character: for "aéb" and 2, lead bytes sit
        // at 0, 1 and 3, so the result is 3. A shorter text runs to its end and is kept whole.
        if (n++ == characters) break;
    }
    return i;
}

constexpr Color4 kPlaceholderColor{127, 127, 127, 255};

}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile, float size) {
    return new TextField(placeholder, fontFile, size);
}

TextField::TextField(const std::string& placeholder, const std::string& fontFile, float size)
    : placeholder_(placeholder), fontFile_(fontFile), fontSize_(size) {
    setAnchorPoint({0.5f, 0.5f});
    measure();
}

void TextField::setString(const std::string& text) {
    text_ = text;
    applyLimit();
    measure();
}

void TextField::insertText(const std::string& utf8) {
    text_ += utf8;
    applyLimit();
    measure();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Steps back from the last byte to the lead byte of its character: "aé" has 3 bytes, so end
    // goes from 2 to 1 and "a" remains.
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuationByte(text_[end])) --end;
    text_.erase(end);
    measure();
}

void TextField::applyLimit() {
    // A negative limit cuts nothing, while 0 empties the text. Changing the limit leaves the
    // present text alone until the next setString or insertText.
    if (maxLengthEnabled_ && maxLength_ >= 0) text_.resize(prefixBytes(text_, maxLength_));
}

void TextField::measure() {
    // An empty field keeps the placeholder's size, so it can still be tapped.
    setContentSize(measureText(fontFile_, fontSize_, text_.empty() ? placeholder_ : text_));
}

void TextField::draw(Painter& painter, const DrawStep& step) const {
    const std::string& shown = text_.empty() ? placeholder_ : text_;
    if (shown.empty()) return;
    Color4 c = tinted(text_.empty() ? kPlaceholderColor : textColor_, getColor(), step.opacity);
    painter.text(fontFile_, fontSize_, shown, c, step.world, getContentSize());
}

TextField* topVisibleTextField(const Node& root) {
    std::vector<const Node*> order = drawOrder(root);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* field = dynamic_cast<const TextField*>(*it);
        if (field && field->isVisibleInTree()) return const_cast<TextField*>(field);
    }
    return nullptr;
}

}  // namespace engine
