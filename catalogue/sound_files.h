// The sound files of the game: the effects preloaded at start-up, in order, and the ten music
// tracks that the list and solve scenes choose from by a random draw modulo 10.
#pragma once

#include <array>

inline constexpr std::array<const char*, 5> kEffectFiles = {
    "sound/chaksu_sound.mp3", "sound/success.mp3", "sound/fail.mp3", "sound/buzzer_1.mp3", "sound/click.mp3",
};

inline constexpr std::array<const char*, 10> kMusicFiles = {
    "sound/background/indie-folk-127573.mp3",
    "sound/background/nature-walk-124997.mp3",
    "sound/background/sakura-117030.mp3",
    "sound/background/sedative-110241.mp3",
    "sound/background/sinnesloschen-beam-117362.mp3",
    "sound/background/solo-path-135972.mp3",
    "sound/background/the-beat-of-nature-122841.mp3",
    "sound/background/the-cradle-of-your-soul-15700.mp3",
    "sound/background/uneven-111379.mp3",
    "sound/background/where-the-light-is-15702.mp3",
};
