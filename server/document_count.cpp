// A single pass over the document that checks it with the game's JSON parser's grammar and
// counts one array's elements, in constant memory. That parser is lenient in places (any byte
// up to space is white space, numbers are whatever strtod takes of them, text may follow the
// value, a bad \u escape reads as U+0000); the scanner follows it there, and a differential
// fuzz target holds the two together.
#include "server/document_count.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace server {
namespace {

constexpr std::size_t kNestingLimit = 1000;  // the parser's own limit
constexpr std::string_view kCountedMember = "questionidx";
// A mapped file is let go behind the scan in steps of this many bytes.
constexpr std::size_t kReleaseStep = std::size_t{4} << 20;

class Scanner {
public:
    // `passed`, when given, is told now and then how many bytes the scan has left behind for
    // good: it never looks at them again.
    explicit Scanner(std::string_view text, std::function<void(std::size_t)> passed = {})
        : text_(text), passed_(std::move(passed)) {}

    std::optional<std::size_t> count() {
        // A byte order mark is skipped only when more than four bytes follow its start.
        if (text_.size() > 4 && text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        skipSpace();
        if (!at('{')) return std::nullopt;
        if (!object(true)) return std::nullopt;
        return counted_;
    }

private:
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    void skipSpace() {
        while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
    }

    bool value(std::size_t* elements = nullptr) {
        if (passed_ && pos_ - reported_ >= kReleaseStep) passed_(reported_ = pos_);
        if (pos_ >= text_.size()) return false;
        for (std::string_view literal : {"null", "false", "true"})
            if (text_.substr(pos_, literal.size()) == literal) {
                pos_ += literal.size();
                return true;
            }
        char c = text_[pos_];
        if (c == '"') return string(nullptr);
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        if (c == '[') return array(elements);
        if (c == '{') return object(false);
        return false;
    }

    bool number() {
        std::string digits;
        while (pos_ + digits.size() < text_.size() && text_[pos_ + digits.size()] != '\0' &&
               std::strchr("0123456789+-eE.", text_[pos_ + digits.size()]))
            digits.push_back(text_[pos_ + digits.size()]);
        char* end = nullptr;
        std::strtod(digits.c_str(), &end);
        if (end == digits.c_str()) return false;
        pos_ += static_cast<std::size_t>(end - digits.c_str());
        return true;
    }

    static int hex4(std::string_view s) {
        int code = 0;
        for (char c : s) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                               : -1;
            if (digit < 0) return 0;
            code = code * 16 + digit;
        }
        return code;
    }

    static void appendUtf8(unsigned long code, std::string& out) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // A string; its decoded bytes go to `decoded` when given (member names only).
    bool string(std::string* decoded) {
        std::size_t end = pos_ + 1;
        while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
        if (end >= text_.size()) return false;
        for (std::size_t i = pos_ + 1; i < end; ++i) {
            if (text_[i] != '\\') {
                if (decoded) decoded->push_back(text_[i]);
                continue;
            }
            char escape = text_[i + 1];
            if (escape != 'u') {
                const char* plain = std::strchr("bfnrt\"\\/", escape);
                if (!plain || escape == '\0') return false;
                if (decoded) decoded->push_back("\b\f\n\r\t\"\\/"[plain - "bfnrt\"\\/"]);
                ++i;
                continue;
            }
            if (end - i < 6) return false;
            unsigned long code = static_cast<unsigned long>(hex4(text_.substr(i + 2, 4)));
            if (code >= 0xDC00 && code <= 0xDFFF) return false;
            std::size_t length = 6;
            if (code >= 0xD800 && code <= 0xDBFF) {
                if (end - (i + 6) < 6 || text_[i + 6] != '\\' || text_[i + 7] != 'u') return false;
                unsigned long low = static_cast<unsigned long>(hex4(text_.substr(i + 8, 4)));
                if (low < 0xDC00 || low > 0xDFFF) return false;
                code = 0x10000 + (((code & 0x3FF) << 10) | (low & 0x3FF));
                length = 12;
            }
            if (decoded) appendUtf8(code, *decoded);
            i += length - 1;
        }
        pos_ = end + 1;
        return true;
    }

    bool enter() { return depth_++ < kNestingLimit; }

    // An array; its number of elements goes to `elements` when given.
    bool array(std::size_t* elements) {
        if (!enter()) return false;
        ++pos_;
        skipSpace();
        std::size_t n = 0;
        if (!at(']')) {
            if (pos_ >= text_.size()) return false;
            do {
                if (n > 0) ++pos_;
                skipSpace();
                if (!value()) return false;
                ++n;
                skipSpace();
            } while (at(','));
            if (!at(']')) return false;
        }
        ++pos_;
        --depth_;
        if (elements) *elements = n;
        return true;
    }

    // The parser compares member names as C strings, byte by byte in lower case.
    static bool isCountedMember(const std::string& name) {
        std::string_view s(name.c_str());
        if (s.size() != kCountedMember.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
            if (c != kCountedMember[i]) return false;
        }
        return true;
    }

    bool object(bool root) {
        if (!enter()) return false;
        ++pos_;
        skipSpace();
        if (!at('}')) {
            if (pos_ >= text_.size()) return false;
            bool first = true;
            do {
                if (!first) ++pos_;
                first = false;
                skipSpace();
                if (!at('"')) return false;
                std::string name;
                if (!string(root && !found_ ? &name : nullptr)) return false;
                skipSpace();
                if (!at(':')) return false;
                ++pos_;
                skipSpace();
                bool counts = root && !found_ && isCountedMember(name);
                std::size_t elements = 0;
                bool isArray = at('[');
                if (!value(counts ? &elements : nullptr)) return false;
                if (counts) {
                    found_ = true;
                    if (isArray) counted_ = elements;
                }
                skipSpace();
            } while (at(','));
            if (!at('}')) return false;
        }
        ++pos_;
        --depth_;
        return true;
    }

    std::string_view text_;
    std::function<void(std::size_t)> passed_;
    std::size_t reported_ = 0;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    bool found_ = false;
    std::optional<std::size_t> counted_;
};

}  // namespace

std::optional<std::size_t> documentProblemCount(std::string_view document) { return Scanner(document).count(); }

std::optional<std::size_t> documentFileProblemCount(int fd, std::size_t size) {
    if (size == 0) return documentProblemCount({});
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) return std::nullopt;
    char* base = static_cast<char*>(mapped);
    madvise(base, size, MADV_SEQUENTIAL);
    // The pages the scan has passed are dropped from this process (the page cache keeps them),
    // so it holds a few megabytes of the file at a time however large the file is.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::optional<std::size_t> count =
        Scanner({base, size}, [&](std::size_t passed) { madvise(base, passed / page * page, MADV_DONTNEED); }).count();
    munmap(mapped, size);
    return count;
}

}  // namespace server
