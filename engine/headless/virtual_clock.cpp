// The virtual clock.
#include "engine/headless/virtual_clock.h"

#include "engine/node_internals.h"
#include "engine/scene_runner.h"

namespace engine::headless {

void VirtualClock::advance(double seconds) {
    if (!(seconds > 0)) return;
    owed_ += seconds;
    const double interval = SceneRunner::instance().frameInterval();
    while (owed_ + kTimeEpsilon >= interval) {
        owed_ -= interval;
        runFrame();
    }
    if (owed_ < 0) owed_ = 0;
}

void VirtualClock::runFrame() {
    SceneRunner::instance().frame(static_cast<float>(SceneRunner::instance().frameInterval()));
    ++frames_;
}

VirtualClock& virtualClock() {
    static VirtualClock clock;
    return clock;
}

}  // namespace engine::headless
