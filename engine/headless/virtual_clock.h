// The headless runtime's clock: game time moves only when the driver says so, in frames of
// exactly the frame interval (1/60 s).
#pragma once

#include <cstdint>

namespace engine::headless {

class VirtualClock {
public:
    // Runs whole frames until `seconds` more of game time have passed. Time asked for but not
    // filled by a whole frame is carried over, so many short waits add up like one long one.
    void advance(double seconds);
    // Runs exactly one frame.
    void runFrame();
    std::int64_t frames() const { return frames_; }

private:
    double owed_ = 0;  // game time asked for beyond the frames run so far
    std::int64_t frames_ = 0;
};

VirtualClock& virtualClock();

}  // namespace engine::headless
