// The platform log: one line per call, with a tag. Lines also reach the driver as `log TEXT`.
#pragma once

#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void log(const std::string& tag, const std::string& text, LogLevel level = LogLevel::Info);

// Lines below this level are kept off the terminal (they still reach the driver). Default: Warning.
void setTerminalLogLevel(LogLevel level);

}  // namespace engine
