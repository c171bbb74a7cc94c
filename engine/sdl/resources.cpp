// The asset root and the image cache: every file is decoded once and shared by all its sprites.
#include "engine/resources.h"

#include "engine/log.h"
#include "engine/sdl/sdl_image.h"
#include "engine/sdl/sdl_libs.h"

#include <SDL_image.h>

#include <cstdlib>
#include <map>

namespace engine {

namespace {

std::string defaultAssetRoot() {
    if (const char* fromEnvironment = std::getenv("PELLANDO_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return PELLANDO_ASSET_DIR;
}

std::string& assetRoot() {
    static std::string root = defaultAssetRoot();
    return root;
}

// Files that failed stay in the cache as null so that they are logged once. Looked up by any
// text, so that a sprite made from a literal builds no string to find its image.
std::map<std::string, CachedImage, std::less<>>& imageCache() {
    static std::map<std::string, CachedImage, std::less<>> cache;
    return cache;
}

std::shared_ptr<const Image> decode(const std::string& file) {
    if (!sdl::ensureImageLibrary()) return nullptr;
    SDL_Surface* loaded = IMG_Load(assetPath(file).c_str());
    if (!loaded) {
        log("engine", "cannot load image " + file + ": " + IMG_GetError(), LogLevel::Error);
        return nullptr;
    }
    // One pixel format for every image keeps texture upload and the alpha scan simple.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        log("engine", "cannot convert image " + file + ": " + SDL_GetError(), LogLevel::Error);
        return nullptr;
    }
    return std::make_shared<sdl::SdlImage>(file, argb);
}

}  // namespace

// An empty root goes back to the default one.
void setAssetRoot(const std::string& root) { assetRoot() = root.empty() ? defaultAssetRoot() : root; }

// Absolute names are taken as they stand, so tools and tests can point at their own files.
std::string assetPath(const std::string& file) {
    if (!file.empty() && file.front() == '/') return file;
    const std::string& root = assetRoot();
    if (root.empty() || root.back() == '/') return root + file;
    return root + "/" + file;
}

const CachedImage& cachedImage(std::string_view file) {
    auto& cache = imageCache();
    auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    std::string name(file);
    auto image = decode(name);
    return cache.emplace(name, CachedImage{name, std::move(image)}).first->second;
}

std::shared_ptr<const Image> loadImage(const std::string& file) { return cachedImage(file).image; }

}  // namespace engine
