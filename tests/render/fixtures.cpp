// Test pictures and pixel reading.
#include "tests/render/fixtures.h"

#include <SDL_image.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace render_test {

namespace {

std::string tempPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("pellando_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void put(std::FILE* f, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), f);
}

}  // namespace

std::string freshName(const std::string& stem, const std::string& extension) {
    static int counter = 0;
    return stem + "_" + std::to_string(++counter) + extension;
}

std::string writeWav(const std::string& name, double seconds) {
    std::string path = tempPath(name);
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fputs("RIFF", f);
    put(f, 36 + samples * 2, 4);
    std::fputs("WAVEfmt ", f);
    put(f, 16, 4);
    put(f, 1, 2);  // PCM
    put(f, 1, 2);  // mono
    put(f, rate, 4);
    put(f, rate * 2, 4);  // bytes a second
    put(f, 2, 2);  // bytes a frame
    put(f, 16, 2);
    std::fputs("data", f);
    put(f, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) put(f, static_cast<std::uint16_t>(i % 100 < 50 ? 800 : -800), 2);
    std::fclose(f);
    return path;
}

std::string writePng(const std::string& name, int w, int h, std::uint32_t outside, std::uint32_t inside,
                     SDL_Rect rect) {
    std::string path = tempPath(name);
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
