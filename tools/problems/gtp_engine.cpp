// GTP over a socket pair to a child process, with a time limit per command.
#include "tools/problems/gtp_engine.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace problems {
namespace {

constexpr int kReplyTimeoutMs = 60'000;

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::unique_ptr<GtpEngine> GtpEngine::start(const std::string& program, std::string& error) {
    // A socket rather than pipes: writes to an engine that has died fail with an error instead
    // of raising SIGPIPE in this process.
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return error = "cannot make a socket pair", nullptr;
    pid_t pid = fork();
    if (pid < 0) {
        close(sv[0]), close(sv[1]);
        return error = "cannot start a process", nullptr;
    }
    if (pid == 0) {
        dup2(sv[1], STDIN_FILENO);
        dup2(sv[1], STDOUT_FILENO);
        // Deep reading: the highest level and a larger owl node budget than the default.
        execl(program.c_str(), program.c_str(), "--mode", "gtp", "--level", "12", "--owl-node-limit", "4000",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(sv[1]);
    std::unique_ptr<GtpEngine> engine(new GtpEngine(pid, sv[0]));
    if (!engine->send("protocol_version", error)) {
        error = program + " does not speak GTP: " + error;
        return nullptr;
    }
    return engine;
}

GtpEngine::~GtpEngine() {
    std::string ignored;
    send("quit", ignored);
    close(socket_);
    int status;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, &status, WNOHANG) != 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
}

std::optional<GtpEngine::Reply> GtpEngine::send(const std::string& command, std::string& error) {
    std::string line = command + "\n";
    for (size_t done = 0; done < line.size();) {
        ssize_t n = ::send(socket_, line.data() + done, line.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return error = "the engine has stopped", std::nullopt;
        done += static_cast<size_t>(n);
    }
    // A response ends with an empty line.
    size_t end;
    while ((end = buffer_.find("\n\n")) == std::string::npos) {
        pollfd fd{socket_, POLLIN, 0};
        if (poll(&fd, 1, kReplyTimeoutMs) <= 0) return error = "no answer to '" + command + "' in time", std::nullopt;
        char chunk[4096];
        ssize_t n = recv(socket_, chunk, sizeof chunk, 0);
        if (n <= 0) return error = "the engine has stopped", std::nullopt;
        for (ssize_t i = 0; i < n; ++i)
            if (chunk[i] != '\r') buffer_ += chunk[i];
    }
    std::string reply = buffer_.substr(0, end);
    buffer_.erase(0, end + 2);
    if (reply.empty() || (reply[0] != '=' && reply[0] != '?'))
        return error = "a malformed answer to '" + command + "': " + reply, std::nullopt;
    return Reply{reply[0] == '=', trim(reply.substr(1))};
}

std::string findGnugo(const std::string& configured) {
    if (!configured.empty()) return configured;
    namespace fs = std::filesystem;
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/games";
    for (size_t start = 0; start <= path.size();) {
        size_t colon = path.find(':', start);
        if (colon == std::string::npos) colon = path.size();
        fs::path candidate = fs::path(path.substr(start, colon - start)) / "gnugo";
        if (colon > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = colon + 1;
    }
    return "gnugo";
}

}  // namespace problems
