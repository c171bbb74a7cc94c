// Where a clipping node or a scroll view lets its subtree show, as a union of disjoint design
// rectangles. The software renderer cannot multiply by a stencil's alpha, so a stencil becomes
// rectangles: the opaque area of a sprite's image (exact for the rectangular masks the game uses),
// a colour layer's rectangle, a nested clipping node's own region; anything else clips to its
// bounding box (logged once).
#pragma once

#include "engine/geometry.h"

#include <optional>
#include <vector>

namespace engine {
class Node;
}

namespace engine::sdl {

using Region = std::vector<Rect>;

std::optional<Rect> intersect(const Rect& a, const Rect& b);
// The parts of `a` outside `b`: at most four disjoint rectangles.
Region subtract(const Rect& a, const Rect& b);
Region intersect(const Region& a, const Region& b);
// `whole` less every rectangle of `region`.
Region complement(const Region& region, const Rect& whole);

// The design region in which `clipper`, drawn with `world`, lets its subtree show; inverted
// stencils are complemented within `designArea`.
Region clipRegion(const Node& clipper, const Affine& world, const Rect& designArea);

}  // namespace engine::sdl
