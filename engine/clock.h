// The time source behind the C library's random generator. The game seeds `srand` with the
// current time in whole seconds; tests and the driver's --seed replace the source so that the
// draws are reproducible.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The current time in whole seconds (the replaced source when one is set).
std::int64_t currentTimeSeconds();

// Replace the time source; an empty function restores the system clock.
void setTimeSource(std::function<std::int64_t()> source);

// Seeds the C library's generator with the current time in whole seconds and returns the next
// value of `rand()`: the one idiom every random choice of the game uses.
int seedAndDraw();

}  // namespace engine
