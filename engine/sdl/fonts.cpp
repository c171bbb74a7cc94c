// The font cache and text measuring.
#include "engine/sdl/fonts.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_libs.h"

#include <cmath>
#include <map>
#include <utility>

namespace engine::sdl {

namespace {

using FontMap = std::map<std::pair<std::string, int>, TTF_Font*>;

// Failed opens stay in the cache as null so that they are logged once. A process that ends
// without stopping the engine (a test) still closes its fonts, while SDL_ttf is up: the fonts
// would otherwise go unreachable when the map goes and count as leaks.
struct FontCache {
    FontMap fonts;
    ~FontCache() { closeAll(fonts); }
    static void closeAll(FontMap& fonts) {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
    }
};

FontMap& fontCache() {
    static FontCache cache;
    return cache.fonts;
}

}  // namespace

TTF_Font* openFont(const std::string& fontFile, float size) {
    int points = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::make_pair(fontFile, points);
    auto& cache = fontCache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    TTF_Font* font = nullptr;
    if (ensureFontLibrary()) {
        font = TTF_OpenFont(assetPath(fontFile).c_str(), points);
        if (!font) log("engine", "cannot open font " + fontFile + ": " + TTF_GetError(), LogLevel::Error);
    }
    cache.emplace(key, font);
    return font;
}

void closeFonts() { FontCache::closeAll(fontCache()); }

}  // namespace engine::sdl

namespace engine {

Size measureText(const std::string& fontFile, float size, const std::string& text) {
    TTF_Font* font = sdl::openFont(fontFile, size);
    if (!font) return {};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        log("engine", "cannot measure text in " + fontFile + ": " + TTF_GetError(), LogLevel::Warning);
        return {};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
