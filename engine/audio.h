// Sound: effects (preloaded, played once) and one music track (looping, pause, resume, volume).
// The window build plays through SDL_mixer; headless mode opens no device and records each call
// as a driver event ("effect FILE", "music play FILE", "music pause", "music resume",
// "music volume V").
#pragma once

#include <memory>
#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void playEffect(const std::string& file, float pitch = 1, float pan = 0, float gain = 1) = 0;
    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
};

Audio& audio();
void setAudio(std::unique_ptr<Audio> a);
std::unique_ptr<Audio> makeRecordingAudio();  // headless
std::unique_ptr<Audio> makeMixerAudio();  // SDL_mixer; falls back to recording when no device

}  // namespace engine
