// Lazy start of the SDL libraries the backend needs, so that images decode and text measures in
// tests and headless runs without a window or a display.
#pragma once

namespace engine::sdl {

// SDL_image with PNG support; false (logged once) when it cannot start.
bool ensureImageLibrary();
// SDL_ttf; false (logged once) when it cannot start.
bool ensureFontLibrary();
// SDL's video subsystem (needs a display driver, the dummy one will do); false (logged) on failure.
bool ensureVideo();
// Closes what was started, in reverse order.
void shutDownLibraries();

}  // namespace engine::sdl
