// Where the game downloads its problem set from: --server, else PELLANDO_SERVER, else a problem
// server embedded in the game on a free loopback port, serving --problems or the bundled set.
#pragma once

#include "server/problem_server.h"

#include <memory>
#include <string>

struct ProblemSource {
    std::string baseUrl;  // empty when none could be set up
    std::unique_ptr<server::ProblemServer> embedded;  // the embedded server, when one runs
    std::string error;  // why there is none
};

ProblemSource openProblemSource(const std::string& serverOption, const std::string& problemsOption);
