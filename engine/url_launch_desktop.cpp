// The desktop hands links to its opener program. The link is the program's one argument and no
// shell ever sees it, so nothing in a link can run as a command.
#include "engine/url_launch.h"

#include "engine/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {

void launchUrl(const std::string& url) {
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

}  // namespace engine
