// The sound player that plays nothing: what each call records for the driver.
#include "engine/audio.h"
#include "engine/events.h"

#include <gtest/gtest.h>

namespace {

// Comparing the whole list is what shows that preloads leave no trace: nine calls are made and
// seven lines are expected.
TEST(RecordingAudio, RecordsPlaysAndMusicControlsButNotPreloads) {
    engine::setAudio(nullptr);  // back to the default player
    engine::events().setRecording(true);
    // Drops lines recorded earlier, which would otherwise head the list compared below.
    engine::events().take();
    engine::Audio& a = engine::audio();
    a.preloadEffect("sound/click.mp3");
    a.preloadMusic("sound/background/sakura-117030.mp3");
    a.playEffect("sound/click.mp3", 1, 0, 1);
    // The float has to be recorded as 0.2, without the extra digits it shows when widened to
    // double.
    a.setMusicVolume(0.2f);
    a.playMusic("sound/background/sakura-117030.mp3", true);
    a.pauseMusic();
    a.resumeMusic();
    a.setMusicVolume(1);
    a.setMusicVolume(0);
    EXPECT_EQ(engine::events().take(),
              (std::vector<std::string>{"effect sound/click.mp3", "music volume 0.2",
                                        "music play sound/background/sakura-117030.mp3", "music pause", "music resume",
                                        "music volume 1", "music volume 0"}));
    engine::events().setRecording(false);
}

}  // namespace
