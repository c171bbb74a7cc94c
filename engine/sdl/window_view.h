// The desktop window: a resizable portrait window with its renderer (GPU where there is one,
// software otherwise) showing the design area show-all.
#pragma once

#include "engine/sdl/sdl_painter.h"
#include "engine/view.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine::sdl {

// The --scale factor applied to the next window's size.
void setWindowScale(float scale);

class WindowView final : public View {
public:
    // Null (logged) when no window can be opened.
    static std::unique_ptr<WindowView> open(const std::string& title, Size frame);
    ~WindowView() override;
    void setIcon(const std::string& imageFile) override;

    // Draws the current frame and shows it.
    void drawFrame();
    // Draws the current frame, reads it back as an ARGB surface of the output's size (the
    // caller frees it; null when reading fails) and shows it.
    SDL_Surface* drawAndCapture();
    // A mouse position (window coordinates) as a design point, origin bottom left.
    Vec2 toDesign(int windowX, int windowY) const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    void render();
    WindowView(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine::sdl
