// The request head reader: just enough of HTTP/1.1 to route two endpoints and keep connections.
#include "server/http_request.h"

#include <optional>
#include <string>

namespace server {
namespace {

constexpr std::string_view kDocumentPath = "/go/api/apilist.php";

bool isTokenChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isTokenChar(c)) return false;
    return true;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether a comma-separated header value lists `token`, as Connection does.
bool listsToken(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        std::size_t comma = value.find(',');
        if (equalsIgnoringCase(trim(value.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Percent-decoding; nothing for a malformed escape. In a query, '+' stands for a space.
std::optional<std::string> decode(std::string_view s, bool query) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            if (i + 2 >= s.size()) return std::nullopt;
            int high = hexValue(s[i + 1]), low = hexValue(s[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(query && s[i] == '+' ? ' ' : s[i]);
        }
    }
    return out;
}

// Whether the query asks for the count: its first "getqsu" parameter is "y".
std::optional<bool> asksForCount(std::string_view query) {
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        std::size_t eq = pair.find('=');
        std::optional<std::string> key = decode(pair.substr(0, eq), true);
        if (!key) return std::nullopt;
        if (*key == "getqsu") {
            std::optional<std::string> value =
                eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1), true);
            if (!value) return std::nullopt;
            return *value == "y";
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return false;
}

Answer route(std::string_view method, std::string_view target) {
    std::size_t question = target.find('?');
    std::optional<std::string> path = decode(target.substr(0, question), false);
    if (!path) return Answer::BadRequest;
    if (*path != kDocumentPath) return Answer::NotFound;
    if (method != "GET" && method != "HEAD") return Answer::MethodNotAllowed;
    if (question == std::string_view::npos) return Answer::Document;
    std::optional<bool> count = asksForCount(target.substr(question + 1));
    if (!count) return Answer::BadRequest;
    return *count ? Answer::Count : Answer::Document;
}

RequestHead bad() {
    RequestHead head;
    head.status = RequestHead::Status::Bad;
    return head;
}

// Reads "METHOD TARGET HTTP/1.x" into the head; false when the line is not one.
bool readRequestLine(std::string_view line, RequestHead& head, bool& http10) {
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return false;
    std::string_view method = line.substr(0, first);
    std::string_view target = line.substr(first + 1, second - first - 1);
    std::string_view version = line.substr(second + 1);
    if (!isToken(method) || target.empty() || target.front() != '/') return false;
    for (char c : target)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
    http10 = version == "HTTP/1.0";
    head.answer = route(method, target);
    head.headOnly = method == "HEAD";
    return head.answer != Answer::BadRequest;
}

}  // namespace

RequestHead readRequestHead(std::string_view bytes, std::size_t maxHeadBytes) {
    RequestHead head;
    std::size_t pos = 0;
    bool sawRequestLine = false, http10 = false, hasBody = false;
    std::optional<bool> connectionKeepsAlive;
    while (true) {
        std::size_t newline = bytes.find('\n', pos);
        if (newline == std::string_view::npos) return bytes.size() > maxHeadBytes ? bad() : head;
        if (newline + 1 > maxHeadBytes) return bad();
        std::string_view line = bytes.substr(pos, newline - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = newline + 1;
        if (line.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) return bad();
        if (!sawRequestLine) {
            // Blank lines before a request are tolerated, as after a client's stray CRLF.
            if (line.empty()) continue;
            if (!readRequestLine(line, head, http10)) return bad();
            sawRequestLine = true;
            continue;
        }
        if (line.empty()) break;
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return bad();
        std::string_view name = line.substr(0, colon), value = trim(line.substr(colon + 1));
        if (equalsIgnoringCase(name, "Connection")) {
            if (listsToken(value, "close"))
                connectionKeepsAlive = false;
            else if (listsToken(value, "keep-alive") && !connectionKeepsAlive.has_value())
                connectionKeepsAlive = true;
        } else if (equalsIgnoringCase(name, "Content-Length")) {
            if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) return bad();
            if (value.find_first_not_of('0') != std::string_view::npos) hasBody = true;
        } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
            hasBody = true;
        }
    }
    head.status = RequestHead::Status::Complete;
    head.length = pos;
    head.keepAlive = connectionKeepsAlive.value_or(!http10) && !hasBody;
    return head;
}

}  // namespace server
