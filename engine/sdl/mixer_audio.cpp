// Sound through SDL_mixer: effects decoded once and played on free channels, one music track
// looping. Every call is also recorded as the headless build records it, so a windowed run
// can be checked the same way.
#include "engine/audio.h"

#include "engine/log.h"
#include "engine/resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to stderr while SDL probes for a sound card, even though SDL reports
// the outcome itself; a machine without sound would greet the player with a screenful of them.
// SDL loads ALSA at run time, so its message handler is reached the same way; the library stays
// loaded for the handler to stay valid.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsaMessage);
}
#else
void quietAlsa() {}
#endif

// Opened here rather than by Mix_LoadWAV, whose error for a missing file does not say so.
Mix_Chunk* loadEffect(const char* path) {
    SDL_RWops* in = SDL_RWFromFile(path, "rb");
    return in ? Mix_LoadWAV_RW(in, 1) : nullptr;
}

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerAudio final : public Audio {
public:
    explicit MixerAudio(std::unique_ptr<Audio> recorder) : recorder_(std::move(recorder)) {}

    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [file, chunk] : effects_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [file, music] : musics_)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadEffect(const std::string& file) override {
        effect(file);
        recorder_->preloadEffect(file);
    }

    void playEffect(const std::string& file, float pitch, float pan, float gain) override {
        // Pitch stays 1: SDL_mixer cannot change it, and the game never asks for another.
        if (Mix_Chunk* chunk = effect(file)) {
            int channel = Mix_PlayChannel(-1, chunk, 0);
            if (channel >= 0) {
                Mix_Volume(channel, mixerVolume(gain));
                float p = std::clamp(pan, -1.0f, 1.0f);
                auto left = static_cast<Uint8>(std::lround(255 * (1 - std::max(p, 0.0f))));
                auto right = static_cast<Uint8>(std::lround(255 * (1 + std::min(p, 0.0f))));
                Mix_SetPanning(channel, left, right);
            }
        }
        recorder_->playEffect(file, pitch, pan, gain);
    }

    void preloadMusic(const std::string& file) override {
        music(file);
        recorder_->preloadMusic(file);
    }

    void playMusic(const std::string& file, bool loop) override {
        if (Mix_Music* track = music(file))
            if (Mix_PlayMusic(track, loop ? -1 : 1) != 0)
                log("engine", "cannot play " + file + ": " + Mix_GetError(), LogLevel::Warning);
        recorder_->playMusic(file, loop);
    }

    void pauseMusic() override {
        Mix_PauseMusic();
        recorder_->pauseMusic();
    }

    void resumeMusic() override {
        Mix_ResumeMusic();
        recorder_->resumeMusic();
    }

    void setMusicVolume(float volume) override {
        Mix_VolumeMusic(mixerVolume(volume));
        recorder_->setMusicVolume(volume);
    }

private:
    Mix_Chunk* effect(const std::string& file) { return cached(effects_, file, "sound", loadEffect); }
    Mix_Music* music(const std::string& file) { return cached(musics_, file, "music", Mix_LoadMUS); }

    // Failed loads stay cached as null so that they are logged once.
    template <typename T, typename Load>
    static T* cached(std::map<std::string, T*>& cache, const std::string& file, const char* what, Load load) {
        auto found = cache.find(file);
        if (found != cache.end()) return found->second;
        T* loaded = load(assetPath(file).c_str());
        if (!loaded)
            log("engine", std::string("cannot load ") + what + " " + file + ": " + Mix_GetError(), LogLevel::Error);
        cache.emplace(file, loaded);
        return loaded;
    }

    std::unique_ptr<Audio> recorder_;
    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::string, Mix_Music*> musics_;
};

}  // namespace

std::unique_ptr<Audio> makeMixerAudio() {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("engine", std::string("no sound device, sounds are only recorded: ") + SDL_GetError(), LogLevel::Info);
        return makeRecordingAudio();
    }
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3))
        log("engine", std::string("MP3 decoding unavailable: ") + Mix_GetError(), LogLevel::Warning);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("engine", std::string("no sound device, sounds are only recorded: ") + Mix_GetError(), LogLevel::Info);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeRecordingAudio();
    }
    return std::make_unique<MixerAudio>(makeRecordingAudio());
}

}  // namespace engine
