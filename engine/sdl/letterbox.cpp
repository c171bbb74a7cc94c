// Show-all placement of the design area.
#include "engine/sdl/letterbox.h"

#include <algorithm>

namespace engine::sdl {

// Picks the smaller of the two axis ratios, so the design fits both ways, and splits the leftover
// evenly. A 480x950 design on 960x950 gets scale min(2, 1) = 1, offsetX (960 - 480) / 2 = 240 and
// offsetY 0. An empty size keeps scale 1 and no offsets, so converting back to design points does
// not divide by zero.
Letterbox Letterbox::fit(Size design, int outputWidth, int outputHeight) {
    Letterbox box;
    box.design = design;
    if (design.width <= 0 || design.height <= 0 || outputWidth <= 0 || outputHeight <= 0) return box;
    box.scale = std::min(outputWidth / design.width, outputHeight / design.height);
    box.offsetX = (outputWidth - design.width * box.scale) / 2;
    box.offsetY = (outputHeight - design.height * box.scale) / 2;
    return box;
}

Vec2 Letterbox::toOutput(Vec2 p) const { return {offsetX + p.x * scale, offsetY + (design.height - p.y) * scale}; }

Vec2 Letterbox::toDesign(Vec2 p) const { return {(p.x - offsetX) / scale, design.height - (p.y - offsetY) / scale}; }

}  // namespace engine::sdl
