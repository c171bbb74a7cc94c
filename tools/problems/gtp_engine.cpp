// GTP over pipes to a child process, with a time limit per command.
#include "gtp_engine.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace problems {
namespace {

constexpr int kReplyTimeoutMs = 60'000;

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::unique_ptr<GtpEngine> GtpEngine::start(const std::string& program, std::string& error) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return error = "cannot make a pipe", nullptr;
  if (pipe(fromChild) != 0) {
    close(toChild[0]), close(toChild[1]);
    return error = "cannot make a pipe", nullptr;
  }
  // A dead engine must show up as a failed write, not end this process.
  signal(SIGPIPE, SIG_IGN);
  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    return error = "cannot start a process", nullptr;
  }
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    execl(program.c_str(), program.c_str(), "--mode", "gtp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  std::unique_ptr<GtpEngine> engine(new GtpEngine(pid, toChild[1], fromChild[0]));
  if (!engine->send("protocol_version", error)) {
    error = program + " does not speak GTP: " + error;
    return nullptr;
  }
  return engine;
}

GtpEngine::~GtpEngine() {
  std::string ignored;
  send("quit", ignored);
  close(toEngine_);
  close(fromEngine_);
  int status;
  if (waitpid(pid_, &status, WNOHANG) == 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, &status, 0);
  }
}

std::optional<GtpEngine::Reply> GtpEngine::send(const std::string& command, std::string& error) {
  std::string line = command + "\n";
  for (size_t done = 0; done < line.size();) {
    ssize_t n = write(toEngine_, line.data() + done, line.size() - done);
    if (n <= 0) return error = "the engine has stopped", std::nullopt;
    done += static_cast<size_t>(n);
  }
  // A response ends with an empty line.
  size_t end;
  while ((end = buffer_.find("\n\n")) == std::string::npos) {
    pollfd fd{fromEngine_, POLLIN, 0};
    if (poll(&fd, 1, kReplyTimeoutMs) <= 0) return error = "no answer to '" + command + "' in time", std::nullopt;
    char chunk[4096];
    ssize_t n = read(fromEngine_, chunk, sizeof chunk);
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
