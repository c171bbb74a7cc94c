// Sound through SDL_mixer on SDL's dummy device: effects and music really play, pause and take
// their volume, and every call leaves the same driver event lines as the headless player.
#include "engine/audio.h"
#include "engine/events.h"
#include "tests/render/fixtures.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> soundEvents(const std::function<void(engine::Audio&)>& calls, engine::Audio& player) {
    engine::events().take();
    engine::events().setRecording(true);
    calls(player);
    std::vector<std::string> lines = engine::events().take();
    engine::events().setRecording(false);
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("log "); });
    return lines;
}

TEST(MixerAudio, PlaysOnTheDeviceAndRecordsWhatTheHeadlessPlayerRecords) {
    std::string click = render_test::writeWav("click.wav", 0.5);
    std::string track = render_test::writeWav("track.wav", 3);
    std::unique_ptr<engine::Audio> mixer = engine::makeMixerAudio();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the dummy device did not open";

    auto calls = [&](engine::Audio& a) {
        a.preloadEffect(click);
        a.preloadMusic(track);
        a.playEffect(click, 1, 0.5f, 0.5f);
        a.playMusic(track, true);
        a.setMusicVolume(0.2f);
        a.pauseMusic();
        a.resumeMusic();
        a.playEffect("sound/none.mp3");
    };
    std::vector<std::string> played = soundEvents(
        [&](engine::Audio& a) {
            calls(a);
            EXPECT_GE(Mix_Playing(-1), 1);
            EXPECT_EQ(Mix_PlayingMusic(), 1);
            EXPECT_EQ(Mix_PausedMusic(), 0);
            EXPECT_EQ(Mix_VolumeMusic(-1), 26);  // 0.2 of 128
        },
        *mixer);
    auto recorder = engine::makeRecordingAudio();
    EXPECT_EQ(played, soundEvents(calls, *recorder));
    EXPECT_NE(std::find(played.begin(), played.end(), "music volume 0.2"), played.end());
}

}  // namespace
