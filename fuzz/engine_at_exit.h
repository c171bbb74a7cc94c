// Fuzz targets that open scenes keep the engine's fonts open for the whole run, as the game
// does, and close them as the run ends, so that the leak checker sees only real leaks.
#pragma once

#include <cstdlib>

#include "engine/backend.h"
#include "engine/resources.h"

// Sets the asset root and asks for the engine to stop at exit. Measuring a text first brings
// the font cache into being, so that the stop runs before the cache is destroyed.
inline void prepareEngine() {
    static const bool ready = [] {
        engine::setAssetRoot(PELLANDO_ASSET_DIR);
        engine::measureText("fonts/bongothic-Normal.ttf", 12, " ");
        return std::atexit([] { engine::stopEngine(); }) == 0;
    }();
    (void)ready;
}
