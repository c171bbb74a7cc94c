// pellando-server: serves a problem document until interrupted.
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "server/problem_server.h"

namespace {

int usage() {
    std::cerr << "usage: pellando-server --problems FILE [--host HOST] [--port PORT]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, host = "127.0.0.1";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--problems")
            file = argv[++i];
        else if (arg == "--host")
            host = argv[++i];
        else if (arg == "--port") {
            char* end;
            long value = std::strtol(argv[++i], &end, 10);
            if (*end || value < 0 || value > 65535) return usage();
            port = static_cast<int>(value);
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
    std::optional<std::string> document = server::loadDocumentFile(file, &error);
    std::unique_ptr<server::ProblemServer> problemServer =
        document ? server::ProblemServer::start(std::move(*document), host, port, &error) : nullptr;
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
