// Field texts. Printing every element dominates building a selection, so the common kinds are
// written here directly; the unit tests hold them to the printer's output.
#include "catalogue/field_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool plain(unsigned char c) { return c >= 32 && c != '"' && c != '\\'; }

// Whether any of the eight bytes of `word` needs an escape: one below 32, a quote or a backslash
// (the classic "has a byte less than n / equal to zero" tests, which are exact for "any").
bool wordNeedsEscape(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    auto hasZero = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    return ((word - kOnes * 32) & ~word & kHighs) | hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'));
}

// Most fields need no escape; finding that out eight bytes at a time keeps the check well below
// the cost of copying them.
bool needsEscape(const unsigned char* p, std::size_t length) {
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (wordNeedsEscape(word)) return true;
    }
    for (; i < length; ++i)
        if (!plain(p[i])) return true;
    return false;
}

// The printer's escapes for a string value, as they read once the quotes are gone: an escaped
// quote leaves its backslash, control characters keep their short or \u00xx escapes.
void appendStringField(std::string& out, const char* text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    if (!needsEscape(p, length)) {
        out.append(text, length);
        return;
    }
    out.reserve(out.size() + length + 8);
    while (*p) {
        const unsigned char* run = p;
        while (*p && plain(*p)) ++p;
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (!*p) break;
        const unsigned char c = *p++;
        out += '\\';
        switch (c) {
        case '"':
            break;
        case '\\':
            out += '\\';
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += "u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

// Integral values below 1e15 print as their plain digits under every precision the printer
// uses; -0 is left to the printer, which writes its sign.
bool appendIntegralNumber(std::string& out, double d) {
    if (!(std::fabs(d) < 1e15) || d != std::trunc(d) || (d == 0 && std::signbit(d))) return false;
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(d));
    out.append(digits, result.ptr);
    return true;
}

}  // namespace

std::string printedFieldText(const cJSON* item) {
    if (!item) return {};
    char* printed = cJSON_Print(item);
    if (!printed) return {};
    std::string out;
    for (const char* p = printed; *p; ++p)
        if (*p != '"') out += *p;
    cJSON_free(printed);
    return out;
}

std::string fieldText(const cJSON* item) {
    std::string out;
    appendFieldText(out, item);
    return out;
}

void appendFieldText(std::string& out, const cJSON* item) {
    if (!item) return;
    if (cJSON_IsString(item)) {
        if (item->valuestring) appendStringField(out, item->valuestring);
        return;
    }
    if (cJSON_IsNumber(item) && appendIntegralNumber(out, item->valuedouble)) return;
    if (cJSON_IsTrue(item))
        out += "true";
    else if (cJSON_IsFalse(item))
        out += "false";
    else if (cJSON_IsNull(item))
        out += "null";
    else
        out += printedFieldText(item);
}
