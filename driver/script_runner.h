// Running a driver script against the game in the engine: touches, waits on the virtual clock,
// and the printed views of the game's state.
#pragma once

#include "driver/script.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace driver {

// Exit codes of a headless run.
inline constexpr int kScriptSucceeded = 0;
inline constexpr int kScriptMalformed = 2;
inline constexpr int kCommandFailed = 3;

// Runs every command; a command that fails prints "error: LINE: WHY" and the script goes on.
// Returns kCommandFailed when one failed, else kScriptSucceeded.
int runScript(const Script& script, std::ostream& out);

// Parses, then runs; a malformed script prints "error: LINE: WHY" and returns kScriptMalformed.
int runScript(std::istream& in, std::ostream& out);

// Reads the script at `path` ("-" for standard input). Prints the error and returns nothing
// when it cannot be read or is malformed.
std::optional<Script> loadScript(const std::string& path, std::ostream& out);

}  // namespace driver
