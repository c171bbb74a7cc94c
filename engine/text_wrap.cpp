// Greedy line breaking, measured in the font the lines are drawn with.
#include "engine/text_wrap.h"

#include "engine/resources.h"

namespace engine {

namespace {

bool fits(const std::string& line, const std::string& fontFile, float size, float width) {
    return measureText(fontFile, size, line).width <= width;
}

// Where the UTF-8 character that starts at `at` ends.
std::size_t nextCharacter(const std::string& text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end;
}

// Splits a word wider than a line into pieces that fit (each at least one character); the last
// piece stays in `word` to start the next line with.
void breakWord(std::string& word, std::vector<std::string>& lines, const std::string& fontFile, float size,
               float width) {
    while (!fits(word, fontFile, size, width)) {
        std::size_t cut = nextCharacter(word, 0);
        for (std::size_t next = nextCharacter(word, cut); next <= word.size(); next = nextCharacter(word, next)) {
            if (!fits(word.substr(0, next), fontFile, size, width)) break;
            cut = next;
            if (next == word.size()) break;
        }
        if (cut >= word.size()) return;
        lines.push_back(word.substr(0, cut));
        word.erase(0, cut);
    }
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, const std::string& fontFile, float size, float width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t space = text.find(' ', at);
        if (space == std::string::npos) space = text.size();
        std::string word = text.substr(at, space - at);
        at = space + 1;
        if (word.empty()) continue;
        if (!line.empty() && fits(line + " " + word, fontFile, size, width)) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        breakWord(word, lines, fontFile, size, width);
        line = word;
    }
    lines.push_back(line);
    return lines;
}

}  // namespace engine
