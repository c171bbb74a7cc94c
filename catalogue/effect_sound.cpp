// Effects behind the stored effect switch.
#include "catalogue/effect_sound.h"

#include "catalogue/stored_keys.h"
#include "engine/audio.h"
#include "engine/store.h"

void play_effect_when_on(const char* file) {
    if (engine::store().getInt(kEffectSoundKey) == kSwitchOn) engine::audio().playEffect(file, 1, 0, 1);
}

void play_click() { play_effect_when_on("sound/click.mp3"); }
