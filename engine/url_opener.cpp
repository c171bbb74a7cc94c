// Hands http and https links to the desktop's opener program. The link is the program's one
// argument and no shell ever sees it, so nothing in a link can run as a command.
#include "engine/url_opener.h"

#include "engine/events.h"
#include "engine/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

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

void startOpener(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        log("engine", std::string("cannot start xdg-open to open a link: ") + std::strerror(error), LogLevel::Warning);
        return;
    }
    // The opener may take its time handing over to a browser; wait for it off the main thread
    // so that it leaves no zombie behind.
    try {
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    } catch (const std::system_error& e) {
        log("engine", std::string("the link opener will stay a zombie: ") + e.what(), LogLevel::Warning);
    }
}

}  // namespace

void setUrlOpenerHeadless(bool headless) { headlessMode() = headless; }

void openUrl(const std::string& url) {
    if (std::string why = refusal(url); !why.empty()) {
        log("engine", "not opening the link \"" + printable(url) + "\": " + why, LogLevel::Warning);
        return;
    }
    events().record("url " + url);
    if (!headlessMode()) startOpener(url);
}

}  // namespace engine
