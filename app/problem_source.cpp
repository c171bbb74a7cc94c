// Choosing the problem server, starting the embedded one when no address is set.
#include "app/problem_source.h"

#include <cstdlib>

ProblemSource openProblemSource(const std::string& serverOption, const std::string& problemsOption) {
    ProblemSource source;
    source.baseUrl = serverOption;
    if (source.baseUrl.empty()) {
        const char* fromEnvironment = std::getenv("PELLANDO_SERVER");
        if (fromEnvironment) source.baseUrl = fromEnvironment;
    }
    if (!source.baseUrl.empty()) return source;

    const std::string file = problemsOption.empty() ? PELLANDO_BUNDLED_PROBLEMS : problemsOption;
    std::string error;
    source.embedded = server::ProblemServer::startFromFile(file, "127.0.0.1", 0, &error);
    if (!source.embedded) {
        source.error = "cannot serve the problem set " + file + ": " + error;
        return source;
    }
    source.baseUrl = source.embedded->baseUrl();
    return source;
}
