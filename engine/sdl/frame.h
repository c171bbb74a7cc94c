// One frame's picture: the shown scenes (both, with their offsets, during a slide) in drawing
// order, then the message box on top. The same code draws the window and screenshots.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Painter;
struct MessageBoxView;
}  // namespace engine

namespace engine::sdl {

class SdlPainter;

// The whole frame on `painter`'s output, with `design` placed on it show-all.
void paintFrame(SdlPainter& painter, Size design);
void drawMessageBox(Painter& painter, const MessageBoxView& box);

}  // namespace engine::sdl
