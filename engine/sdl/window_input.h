// The window's input: SDL events as touches, typing into the text field, desktop keys and the
// wheel, and minimise and restore as background and foreground. Shared by every frame loop that drives a window.
#pragma once

#include "engine/touch.h"

#include <SDL.h>

namespace engine {
class Application;
class TextField;
}  // namespace engine

namespace engine::sdl {

class WindowView;

// A long stall (a slow load, a dragged window, a page in a background tab) must not make
// actions and timers leap: a frame's time is capped at this.
inline constexpr double kLongestFrame = 0.1;

// The field that takes typing now: none while a message box or a scene change holds the input.
TextField* typingTarget();

class WindowInput {
public:
    WindowInput(Application& app, WindowView& view) : app_(app), view_(view) {}

    void handle(const SDL_Event& event);
    // The window was closed.
    bool quitRequested() const { return quit_; }

private:
    void windowEvent(const SDL_WindowEvent& window);
    void touch(TouchPhase phase, int x, int y);
    void cancelTouch();

    Application& app_;
    WindowView& view_;
    Touch current_;
    bool pressed_ = false;
    bool background_ = false;
    bool quit_ = false;
};

}  // namespace engine::sdl
