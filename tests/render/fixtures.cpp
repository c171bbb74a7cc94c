// Test pictures and pixel reading.
#include "tests/render/fixtures.h"

#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace render_test {

std::string writePng(const std::string& name, int w, int h, std::uint32_t outside, std::uint32_t inside,
                     SDL_Rect rect) {
    auto dir = std::filesystem::temp_directory_path() / ("pellando_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(surface, nullptr, outside);
    SDL_FillRect(surface, &rect, inside);
    int saved = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) throw std::runtime_error(IMG_GetError());
    return path;
}

std::uint32_t pixel(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace render_test
