// A one-line text input field: a placeholder while empty, a length limit in characters (UTF-8),
// a text colour. Typing reaches the field found by `topVisibleTextField`.
#pragma once

#include "engine/node.h"

#include <string>

namespace engine {

class TextField : public Node {
public:
    static TextField* create(const std::string& placeholder, const std::string& fontFile, float size);
    TextField(const std::string& placeholder, const std::string& fontFile, float size);

    void setMaxLengthEnabled(bool on) { maxLengthEnabled_ = on; }
    void setMaxLength(int characters) { maxLength_ = characters; }
    void setTextColor(Color4 c) { textColor_ = c; }
    // Replaces the text; the length limit applies as if it had been typed.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Appends typed text (limit applied) and removes the last character.
    void insertText(const std::string& utf8);
    void deleteBackward();
    const std::string& placeholder() const { return placeholder_; }
    void draw(Painter& painter, const DrawStep& step) const override;

private:
    void applyLimit();
    void measure();

    std::string placeholder_;
    std::string fontFile_;
    float fontSize_;
    std::string text_;
    Color4 textColor_;
    int maxLength_ = 0;
    bool maxLengthEnabled_ = false;
};

// The field that takes typing in `root`'s tree: the top-most one visible in the tree, or null.
TextField* topVisibleTextField(const Node& root);

}  // namespace engine
