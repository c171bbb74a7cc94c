// An off-screen picture of the design size drawn by SDL's software renderer: what screenshots
// are made from. Needs no display.
#pragma once

#include "engine/geometry.h"
#include "engine/sdl/sdl_painter.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine::sdl {

class Canvas {
public:
    // Null (logged) when the surface or the renderer cannot be made.
    static std::unique_ptr<Canvas> create(Size size);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Draws the current frame (scenes and message box).
    void drawFrame();
    bool savePng(const std::string& file) const;
    SDL_Surface* surface() const { return surface_; }
    SdlPainter& painter() { return *painter_; }

private:
    Canvas(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlPainter> painter_;
    Size size_;
};

}  // namespace engine::sdl
