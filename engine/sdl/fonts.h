// The open TTF fonts, one per file and point size, shared by text measuring and text drawing.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine::sdl {

// The font `fontFile` (relative to the asset root) at `size` points rounded to whole points, or
// null (logged once per file and size) when it cannot be opened.
TTF_Font* openFont(const std::string& fontFile, float size);
// Closes every cached font (before SDL_ttf shuts down).
void closeFonts();

}  // namespace engine::sdl
