// The click and result sounds play only while the stored effect switch is on.
#pragma once

#include "catalogue/stored_keys.h"
#include "engine/audio.h"
#include "engine/store.h"

inline void play_effect_when_on(const char* file) {
    if (engine::store().getInt(kEffectSoundKey) == kSwitchOn) engine::audio().playEffect(file, 1, 0, 1);
}

inline void play_click() { play_effect_when_on("sound/click.mp3"); }
