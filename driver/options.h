// The game's command line, and putting its choices into effect before the engine starts.
#pragma once

#include "engine/backend.h"

#include <cstdint>
#include <optional>
#include <string>

namespace driver {

struct Options {
    bool headless = false;
    bool verbose = false;  // --verbose: every log line on the terminal, not only warnings and errors
    std::string script;  // --script FILE, "-" for standard input (headless only)
    std::string server;  // --server URL; empty: the embedded server
    std::string problems;  // --problems FILE; empty: the bundled set
    std::string store;  // --store FILE; empty: the user's store (a memory store when headless)
    std::optional<std::int64_t> seed;  // --seed N: the time source returns N
    float scale = 1;  // --scale: window size = design size x scale
    std::string assets;  // --assets DIR: the asset root
};

// Reads the options; on a bad command line returns nothing and says why in `error`.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);

// The seed, the store, and in headless mode the recording of events and links.
void applyOptions(const Options& options);

engine::EngineOptions engineOptions(const Options& options);

}  // namespace driver
