// One line of TTF text; its content size is the measured size of the text. Anchor (0.5, 0.5).
#pragma once

#include "engine/node.h"

#include <cstdint>
#include <string>

namespace engine {

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size);
    Label(const std::string& text, const std::string& fontFile, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4 c) { textColor_ = c; }
    Color4 getTextColor() const { return textColor_; }
    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return fontSize_; }
    void draw(Painter& painter, const DrawStep& step) const override;

private:
    std::uint64_t serial_ = 0;  // new with every change of the text, never reused
    std::string text_;
    std::string fontFile_;
    float fontSize_;
    Color4 textColor_;
};

}  // namespace engine
