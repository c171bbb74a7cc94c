// The software-rendered off-screen picture behind screenshots.
#include "engine/sdl/canvas.h"

#include "engine/log.h"
#include "engine/sdl/frame.h"
#include "engine/sdl/sdl_libs.h"

#include <SDL_image.h>

namespace engine::sdl {

// Paints a frame into memory: a surface holds the pixels, a software renderer draws into that
// surface, and a painter issues the calls to that renderer. Creation acquires them in this order
// and hands back null if either of the first two fails; destruction releases them in reverse. A
// picture is saved from whatever the surface holds, so the frame has to be drawn before it is
// saved.
std::unique_ptr<Canvas> Canvas::create(Size size) {
    int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("engine", std::string("cannot make a picture to draw into: ") + SDL_GetError(), LogLevel::Error);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("engine", std::string("cannot start the software renderer: ") + SDL_GetError(), LogLevel::Error);
        // No Canvas owns the surface yet, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique. From here the Canvas owns both
    // pointers.
    return std::unique_ptr<Canvas>(new Canvas(surface, renderer));
}

Canvas::Canvas(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface),
      renderer_(renderer),
      painter_(std::make_unique<SdlPainter>(renderer)),
      size_{static_cast<float>(surface->w), static_cast<float>(surface->h)} {}

Canvas::~Canvas() {
    painter_.reset();  // its textures go before their renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void Canvas::drawFrame() { paintFrame(*painter_, size_); }

bool Canvas::savePng(const std::string& file) const {
    if (!ensureImageLibrary()) return false;
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        log("engine", "cannot write " + file + ": " + IMG_GetError(), LogLevel::Error);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
