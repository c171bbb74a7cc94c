// Checks links before the platform opens them: only http and https, and nothing that could cut
// or bend the argument the opener receives.
#include "engine/url_opener.h"

#include "engine/events.h"
#include "engine/log.h"
#include "engine/url_launch.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::atomic<bool>& headlessMode() {
    static std::atomic<bool> on{false};
    return on;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    return text.size() >= n && std::equal(prefix, prefix + n, text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Empty when the link may be opened, else why not.
std::string refusal(const std::string& url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
        return "only http and https links are opened";
    // A NUL would cut the argument short of what was checked; other control characters
    // belong in no link.
    if (std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }))
        return "it contains control characters";
    return {};
}

// The link as the log shows it: control characters written as \xNN so that it stays one line.
std::string printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url) {
        if (std::iscntrl(c)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void setUrlOpenerHeadless(bool headless) { headlessMode() = headless; }

void openUrl(const std::string& url) {
    if (std::string why = refusal(url); !why.empty()) {
        log("engine", "not opening the link \"" + printable(url) + "\": " + why, LogLevel::Warning);
        return;
    }
    events().record("url " + url);
    if (!headlessMode()) launchUrl(url);
}

}  // namespace engine
