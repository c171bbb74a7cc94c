// Fuzz targets that open scenes keep the engine's fonts open for the whole run, as the game
// does, and stop the engine as the run ends, so that the leak checker sees only real leaks.
#pragma once

#include <cstdlib>

#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"

// Sets the asset root and the recording sound, and asks for the engine to stop at exit. What
// the stop closes (sound, scene runner, font cache) is made first, so that the stop runs
// before any of it is destroyed.
inline void prepareEngine() {
    static const bool ready = [] {
        engine::setAssetRoot(PELLANDO_ASSET_DIR);
        engine::setAudio(engine::makeRecordingAudio());
        engine::SceneRunner::instance();
        engine::measureText("fonts/bongothic-Normal.ttf", 12, " ");
        return std::atexit([] { engine::stopEngine(); }) == 0;
    }();
    (void)ready;
}
