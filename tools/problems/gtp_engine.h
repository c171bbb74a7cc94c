// A Go engine run as a child process and spoken to over GTP through a socket pair.
#pragma once

#include <sys/types.h>
#include <memory>
#include <optional>
#include <string>

namespace problems {

class GtpEngine {
public:
    // Runs `program --mode gtp`; nothing when it cannot be started, with the reason in `error`.
    static std::unique_ptr<GtpEngine> start(const std::string& program, std::string& error);
    ~GtpEngine();
    GtpEngine(const GtpEngine&) = delete;
    GtpEngine& operator=(const GtpEngine&) = delete;

    struct Reply {
        bool ok;  // "=" rather than "?"
        std::string text;  // the response without its status character
    };
    // Nothing when the engine has died, answered nonsense or took longer than the time limit.
    std::optional<Reply> send(const std::string& command, std::string& error);

private:
    GtpEngine(pid_t pid, int socket) : pid_(pid), socket_(socket) {}
    pid_t pid_;
    int socket_;  // the engine's standard input and output
    std::string buffer_;
};

// The program to run for "gnugo": `configured` when set, else gnugo on PATH or in /usr/games.
std::string findGnugo(const std::string& configured);

}  // namespace problems
