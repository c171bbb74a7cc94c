// pellando-server: serves a problem document until interrupted.
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <thread>

#include "server/problem_server.h"

namespace {

int usage() {
    std::cerr << "usage: pellando-server --problems FILE [--host HOST] [--port PORT] [--threads N]\n"
                 "                      [--max-connections N] [--header-timeout SECONDS] [--idle-timeout SECONDS]\n";
    return 2;
}

bool readInteger(const char* text, long low, long high, long& value) {
    char* end;
    value = std::strtol(text, &end, 10);
    return *text && !*end && value >= low && value <= high;
}

bool readSeconds(const char* text, std::chrono::milliseconds& value) {
    char* end;
    double seconds = std::strtod(text, &end);
    if (!*text || *end || !std::isfinite(seconds) || seconds <= 0 || seconds > 86400) return false;
    value = std::chrono::milliseconds(static_cast<long>(std::ceil(seconds * 1000)));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, host = "127.0.0.1";
    long port = 0, number = 0;
    server::ServerSettings settings;
    settings.threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--problems") {
            file = value;
        } else if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            if (!readInteger(value, 0, 65535, port)) return usage();
        } else if (arg == "--threads") {
            if (!readInteger(value, 1, 256, number)) return usage();
            settings.threads = static_cast<unsigned>(number);
        } else if (arg == "--max-connections") {
            if (!readInteger(value, 1, 1'000'000, number)) return usage();
            settings.maxConnections = static_cast<std::size_t>(number);
        } else if (arg == "--header-timeout") {
            if (!readSeconds(value, settings.headerTimeout)) return usage();
        } else if (arg == "--idle-timeout") {
            if (!readSeconds(value, settings.idleTimeout)) return usage();
        } else {
            return usage();
        }
    }
    if (file.empty()) return usage();

    // Block the stop signals before any server thread exists, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    std::unique_ptr<server::ProblemServer> problemServer =
        server::ProblemServer::startFromFile(file, host, static_cast<int>(port), &error, settings);
    if (!problemServer) {
        std::cerr << "pellando-server: " << error << "\n";
        return 1;
    }
    std::cout << "serving " << problemServer->problemCount() << " problems from " << file << " at "
              << problemServer->baseUrl() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    problemServer->stop();
    return 0;
}
