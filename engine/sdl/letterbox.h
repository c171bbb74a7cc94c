// Show-all placement of the design area on an output of any size: one uniform scale, centred,
// the rest left as bars. Design y grows upwards, output y downwards.
#pragma once

#include "engine/geometry.h"

namespace engine::sdl {

struct Letterbox {
    Size design{480, 950};
    float scale = 1;
    float offsetX = 0;  // output pixels left of the design area
    float offsetY = 0;  // output pixels above the design area

    static Letterbox fit(Size design, int outputWidth, int outputHeight);
    // A design point to output pixels, and back.
    Vec2 toOutput(Vec2 design) const;
    Vec2 toDesign(Vec2 output) const;
};

}  // namespace engine::sdl
