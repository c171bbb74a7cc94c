// Breaking a text into lines that fit a width when set in a TTF font.
#pragma once

#include <string>
#include <vector>

namespace engine {

// `text` in lines no wider than `width` in `fontFile` at `size`: broken at spaces, and inside a
// word only when the word alone is wider than a line (between UTF-8 characters). An empty text
// is one empty line.
std::vector<std::string> wrapText(const std::string& text, const std::string& fontFile, float size, float width);

}  // namespace engine
