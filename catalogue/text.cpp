// The shared text helpers.
#include "catalogue/text.h"

#include "engine/log.h"

#include <algorithm>
#include <climits>

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string join(const std::string& separator, const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

bool inArray(const std::string& text, const std::vector<std::string>& items) {
    return std::find(items.begin(), items.end(), text) != items.end();
}

int leadingInt(const std::string& text) {
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Saturating just past the 32-bit range keeps a long digit string from overflowing.
    constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kCap);
    return static_cast<int>(
        std::clamp(negative ? -value : value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

std::string labelText(const std::string& text, const char* what, std::size_t maxBytes) {
    static constexpr char kEllipsis[] = "\u2026";
    constexpr std::size_t kEllipsisBytes = sizeof kEllipsis - 1;
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes > kEllipsisBytes ? maxBytes - kEllipsisBytes : 0;
    // Back to the first byte of the character the cut falls in (continuation bytes are 10xxxxxx);
    // a sequence is at most four bytes, so a run of stray continuation bytes is cut anyway.
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
    engine::log("main",
                std::string("the ") + what + " text of " + std::to_string(text.size()) + " bytes is cut to its first " +
                    std::to_string(cut) + " for its label",
                engine::LogLevel::Warning);
    return text.substr(0, cut) + (maxBytes >= kEllipsisBytes ? kEllipsis : "");
}
