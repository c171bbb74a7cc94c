// Small pictures written at test time, so drawing tests do not depend on the game's assets, and
// pixel reading of the surfaces the backend draws into.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace render_test {

// A w x h PNG in the test's temporary folder: `outside` everywhere, `inside` in the rectangle
// (x, y, rw, rh) counted in pixels from the top left. Returns its absolute path.
std::string writePng(const std::string& name, int w, int h, std::uint32_t outside, std::uint32_t inside, SDL_Rect rect);

// A mono 16-bit 22050 Hz WAV of `seconds` of a quiet tone in the test's temporary folder.
std::string writeWav(const std::string& name, double seconds);

// `stem` made unique within the process, for files that must not be in a cache yet.
std::string freshName(const std::string& stem, const std::string& extension);

// The ARGB pixel at (x, y) of a surface in SDL_PIXELFORMAT_ARGB8888, y counted from the top.
std::uint32_t pixel(SDL_Surface* surface, int x, int y);

constexpr std::uint32_t argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

}  // namespace render_test
