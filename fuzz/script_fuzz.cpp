// The headless driver's script reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "driver/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    driver::ScriptError error;
    std::optional<driver::Script> script = driver::parseScript(in, error);
    // A refusal names the line it stopped at.
    if (!script && (error.line <= 0 || error.why.empty())) std::abort();
    return 0;
}
