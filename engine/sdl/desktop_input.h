// What a desktop adds to the touch screen: keys that stand for buttons (the scene decides which)
// and the mouse wheel, which scrolls the list under the pointer.
#pragma once

#include <SDL.h>

namespace engine::sdl {

class WindowView;

// Escape (or the system's back key) closes the message box on show; otherwise the running scene
// gets the key, unless a scene change is under way.
void keyDown(const SDL_KeyboardEvent& key);

// Scrolls the scroll view a drag at the pointer would move, one step per notch.
void mouseWheel(const SDL_MouseWheelEvent& wheel, const WindowView& view);

}  // namespace engine::sdl
