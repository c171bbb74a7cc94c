// Parsing the command line and applying it: the seed, the store, headless recording.
#include "driver/options.h"

#include "engine/clock.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/url_opener.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace driver {

namespace {

bool parseInteger(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    value = v;
    return true;
}

bool parseScale(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v <= 0) return false;
    value = v;
    return true;
}

}  // namespace

std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.erase(eq);
            inlineValue = true;
        }
        if (bool* flag = arg == "--headless" ? &o.headless : arg == "--verbose" ? &o.verbose : nullptr) {
            if (inlineValue) {
                error = arg + " takes no value";
                return std::nullopt;
            }
            *flag = true;
            continue;
        }
        std::string* text = arg == "--script"     ? &o.script
                            : arg == "--server"   ? &o.server
                            : arg == "--problems" ? &o.problems
                            : arg == "--store"    ? &o.store
                            : arg == "--assets"   ? &o.assets
                                                  : nullptr;
        bool known = text || arg == "--seed" || arg == "--scale";
        if (!known) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            value = argv[++i];
        }
        if (text) {
            if (value.empty()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            *text = value;
        } else if (arg == "--seed") {
            std::int64_t seed = 0;
            if (!parseInteger(value, seed)) {
                error = "--seed needs a whole number, not " + value;
                return std::nullopt;
            }
            o.seed = seed;
        } else if (!parseScale(value, o.scale)) {
            error = "--scale needs a positive number, not " + value;
            return std::nullopt;
        }
    }
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    if (!o.headless && !o.script.empty()) {
        error = "--script runs only with --headless";
        return std::nullopt;
    }
    return o;
}

void applyOptions(const Options& options) {
    if (options.verbose) engine::setTerminalLogLevel(engine::LogLevel::Debug);
    // Before the store opens, so that a store that cannot be used is reported to the script too.
    if (options.headless) {
        engine::events().setRecording(true);
        engine::setUrlOpenerHeadless(true);
    }
    if (options.seed) {
        std::int64_t seed = *options.seed;
        engine::setTimeSource([seed] { return seed; });
    }
    if (!options.store.empty()) {
        engine::setStore(engine::openStore(options.store));
    } else if (options.headless) {
        // A scripted run never touches the player's own progress.
        engine::setStore(engine::makeMemoryStore());
    } else {
        std::string path = engine::defaultStorePath();
        engine::setStore(path.empty() ? engine::makeMemoryStore() : engine::openStore(path));
    }
}

engine::EngineOptions engineOptions(const Options& options) {
    engine::EngineOptions e;
    e.headless = options.headless;
    e.windowScale = options.scale;
    e.assetRoot = options.assets;
    return e;
}

}  // namespace driver
