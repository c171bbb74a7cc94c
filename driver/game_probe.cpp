// The installed game probe; a probe that knows nothing until the game installs its own.
#include "driver/game_probe.h"

namespace driver {

namespace {

GameProbe& knowsNothing() {
    static GameProbe nothing;
    return nothing;
}

GameProbe* installed = nullptr;

}  // namespace

GameProbe& probe() { return installed ? *installed : knowsNothing(); }

void setProbe(GameProbe* p) { installed = p; }

}  // namespace driver
