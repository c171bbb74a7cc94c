// One frame's picture: the shown scenes (both, with their offsets, during a slide) in drawing
// order, then the message box on top. The same code draws the window and screenshots.
#pragma once

namespace engine {
class Painter;
struct MessageBoxView;
}

namespace engine::sdl {

void drawScenes(Painter& painter);
void drawMessageBox(Painter& painter, const MessageBoxView& box);

}  // namespace engine::sdl
