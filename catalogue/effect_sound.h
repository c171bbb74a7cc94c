// The click and the result sounds: they play only while the stored effect switch is on.
#pragma once

// Plays the effect `file` once when "effect_sound" is on.
void play_effect_when_on(const char* file);

// The button click, played only when "effect_sound" is on.
void play_click();
