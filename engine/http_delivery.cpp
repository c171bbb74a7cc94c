// The HTTP clients' shared time-out rule.
#include "engine/http_delivery.h"

#include "engine/log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace engine {

std::optional<long> timeoutMilliseconds(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        log("engine", "ignored an HTTP time-out of " + std::to_string(seconds) + " s: it must be above zero",
            LogLevel::Warning);
        return std::nullopt;
    }
    return static_cast<long>(std::clamp(std::ceil(seconds * 1000), 1.0, double(INT_MAX)));
}

}  // namespace engine
