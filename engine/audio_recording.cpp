// The process's sound player, and the one that plays nothing: each call becomes a driver event
// line, which is all that headless runs and tests need to see of the sound.
#include "engine/audio.h"

#include "engine/events.h"

#include <cstdio>

namespace engine {

namespace {

class RecordingAudio final : public Audio {
public:
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string& file, float, float, float) override { events().record("effect " + file); }
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string& file, bool) override { events().record("music play " + file); }
    void pauseMusic() override { events().record("music pause"); }
    void resumeMusic() override { events().record("music resume"); }
    void setMusicVolume(float volume) override {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
        events().record(std::string("music volume ") + text);
    }
};

std::unique_ptr<Audio>& installedAudio() {
    static std::unique_ptr<Audio> player = makeRecordingAudio();
    return player;
}

}  // namespace

std::unique_ptr<Audio> makeRecordingAudio() { return std::make_unique<RecordingAudio>(); }

Audio& audio() { return *installedAudio(); }

// The old player is gone before this returns (the mixer closes its device then).
void setAudio(std::unique_ptr<Audio> a) { installedAudio() = a ? std::move(a) : makeRecordingAudio(); }

}  // namespace engine
