// Starts SDL, SDL_image and SDL_ttf on first use and shuts them down once at the end.
#include "engine/sdl/sdl_libs.h"

#include "engine/log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace engine::sdl {

namespace {

// Failed is kept apart from NotTried so that a library that did not start is neither tried nor
// logged again until shutDownLibraries resets it.
enum class State { NotTried, Up, Failed };

State imageState = State::NotTried;
State fontState = State::NotTried;
State videoState = State::NotTried;

}  // namespace

bool ensureImageLibrary() {
    if (imageState == State::NotTried) {
        // IMG_Init returns a mask of the formats that are ready, so the PNG bit is tested, whereas
        // TTF_Init and SDL_InitSubSystem return 0 on success.
        imageState = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) ? State::Up : State::Failed;
        if (imageState == State::Failed)
            log("engine", std::string("image decoding unavailable: ") + IMG_GetError(), LogLevel::Error);
    }
    return imageState == State::Up;
}

bool ensureFontLibrary() {
    if (fontState == State::NotTried) {
        fontState = TTF_Init() == 0 ? State::Up : State::Failed;
        if (fontState == State::Failed)
            log("engine", std::string("font rendering unavailable: ") + TTF_GetError(), LogLevel::Error);
    }
    return fontState == State::Up;
}

bool ensureVideo() {
    if (videoState == State::NotTried) {
        videoState = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? State::Up : State::Failed;
        if (videoState == State::Failed)
            log("engine", std::string("video unavailable: ") + SDL_GetError(), LogLevel::Error);
    }
    return videoState == State::Up;
}

void shutDownLibraries() {
    // Only libraries that came up here are closed, which pairs each quit with one successful
    // start.
    if (fontState == State::Up) TTF_Quit();
    if (imageState == State::Up) IMG_Quit();
    if (videoState == State::Up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // After the reset a second shutdown does nothing, and the next ensure call starts its library
    // afresh.
    fontState = imageState = videoState = State::NotTried;
}

}  // namespace engine::sdl
