// Clip regions of scroll views and clipping nodes, and the rectangle arithmetic behind them.
#include "engine/sdl/clip_region.h"

#include "engine/clipping_node.h"
#include "engine/color_layer.h"
#include "engine/log.h"
#include "engine/sdl/sdl_image.h"
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>

namespace engine::sdl {

namespace {

// The axis-aligned world rectangle of the node rectangle (x, y, w, h) mapped by `world`.
Rect mapped(const Affine& world, Rect local) {
    // Two opposite corners are enough while `world` only scales, mirrors and shifts. Min and fabs
    // put mirrored corners back in order: x from 0 to 10, scaled by -1 and shifted by 50, maps to
    // 50 and 40, giving x 40 and width 10.
    Vec2 p = world.apply({local.x, local.y});
    Vec2 q = world.apply({local.maxX(), local.maxY()});
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
}

Rect nodeRect(const Node& node) { return {0, 0, node.getContentSize().width, node.getContentSize().height}; }

// The set lives as long as the process, so a key that is met again in each frame logs only the
// first time.
void logOnce(const std::string& key, const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(key).second) log("engine", text, LogLevel::Warning);
}

// An image pixel cut: "alpha above t" for t in 0..1.
std::uint8_t alphaCut(float threshold) {
    // For 0.5 this is floor(127.5) = 127, so alpha 128 is the lowest that passes. The clamp keeps
    // thresholds outside 0..1 within a byte.
    return static_cast<std::uint8_t>(std::clamp(std::floor(threshold * 255), 0.0f, 255.0f));
}

Region spriteRegion(const Sprite& sprite, const Affine& world, float threshold) {
    const auto* image = dynamic_cast<const SdlImage*>(sprite.image());
    // An empty region lets nothing show; under an inverted clipper it becomes the whole design
    // area.
    if (!image) return {};
    // From 1 upwards the image's alpha is not consulted and the whole node rectangle counts.
    if (threshold >= 1) return {mapped(world, nodeRect(sprite))};
    auto area = image->opaqueArea(alphaCut(threshold));
    if (!area) return {};
    if (!area->isRectangle)
        logOnce("mask " + sprite.file(),
                "clip mask " + sprite.file() + " is not a rectangle; clipping to its opaque bounding box");
    // Image pixels have their origin at the top left, the node at the bottom left.
    Size content = sprite.getContentSize();
    Size pixels = image->size();
    // Image pixels are scaled to the node's content size. A 100x50 image on a 200x100 node has
    // factors of 2, so opaque bounds x 10, y 5, w 20, h 10 become x 20, y (50 - 5 - 10) * 2 = 70,
    // w 40, h 20.
    float sx = content.width / pixels.width, sy = content.height / pixels.height;
    Rect local{area->bounds.x * sx, (pixels.height - area->bounds.y - area->bounds.h) * sy, area->bounds.w * sx,
               area->bounds.h * sy};
    return {mapped(world, local)};
}

// The union's bounding box of the node's and its visible descendants' rectangles.
void boundsOfSubtree(const Node& node, const Affine& world, std::optional<Rect>& bounds) {
    Rect r = mapped(world, nodeRect(node));
    // A node without area must not stretch the box to its origin, but its children are still
    // visited below.
    if (r.width > 0 && r.height > 0) {
        if (!bounds) {
            bounds = r;
        } else {
            float x0 = std::min(bounds->x, r.x), y0 = std::min(bounds->y, r.y);
            float x1 = std::max(bounds->maxX(), r.maxX()), y1 = std::max(bounds->maxY(), r.maxY());
            bounds = Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    // An invisible child drops out together with its whole subtree.
    for (const Node* child : node.getChildren())
        if (child->isVisible()) boundsOfSubtree(*child, world * child->nodeToParentTransform(), bounds);
}

// `world` already includes the stencil's own transform. Clippers are tested before the other
// types, so a stencil that clips its children counts by its clip region and not by its own
// rectangle.
Region stencilRegion(const Node& stencil, const Affine& world, float threshold, const Rect& designArea) {
    if (!stencil.isVisible()) return {};
    if (stencil.clipsChildren()) return clipRegion(stencil, world, designArea);
    if (const auto* sprite = dynamic_cast<const Sprite*>(&stencil)) return spriteRegion(*sprite, world, threshold);
    if (dynamic_cast<const ColorLayer*>(&stencil)) {
        // A colour layer has one alpha throughout, so it passes whole or not at all: at threshold
        // 0.5, opacity 127 gives nothing and 128 the full rectangle.
        if (threshold < 1 && stencil.getDisplayedOpacity() <= alphaCut(threshold)) return {};
        return {mapped(world, nodeRect(stencil))};
    }
    logOnce(std::string("stencil ") + typeid(stencil).name(),
            "a clipping stencil that is not a sprite, colour layer or clipping node clips to its bounding box");
    std::optional<Rect> bounds;
    boundsOfSubtree(stencil, world, bounds);
    if (!bounds) return {};
    return {*bounds};
}

}  // namespace

std::optional<Rect> intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that merely share an edge do not intersect, so a result always has a positive
    // width and height.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The strips below and above take the full width of `a`; those at the sides take only the
// overlap's height, so no two parts overlap. Cutting (4, 4, 2, 2) out of (0, 0, 10, 10) leaves
// areas 40, 40, 8 and 8, which is 100 less 4. Strips without area are left out.
Region subtract(const Rect& a, const Rect& b) {
    auto overlap = intersect(a, b);
    if (!overlap) return {a};
    Region parts;
    auto add = [&parts](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) parts.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    const Rect& o = *overlap;
    add(a.x, a.y, a.maxX(), o.y);  // below
    add(a.x, o.maxY(), a.maxX(), a.maxY());  // above
    add(a.x, o.y, o.x, o.maxY());  // left
    add(o.maxX(), o.y, a.maxX(), o.maxY());  // right
    return parts;
}

// Intersects each pair. If the rectangles within each input are disjoint, so are the results; an
// empty input gives an empty region.
Region intersect(const Region& a, const Region& b) {
    Region out;
    for (const Rect& p : a)
        for (const Rect& q : b)
            if (auto r = intersect(p, q)) out.push_back(*r);
    return out;
}

// Each cut is applied to what the earlier ones left, so overlapping cuts do no harm. An empty
// region leaves `whole` in one piece.
Region complement(const Region& region, const Rect& whole) {
    Region rest{whole};
    for (const Rect& cut : region) {
        Region next;
        for (const Rect& piece : rest) {
            Region left = subtract(piece, cut);
            next.insert(next.end(), left.begin(), left.end());
        }
        rest.swap(next);
    }
    return rest;
}

Region clipRegion(const Node& clipper, const Affine& world, const Rect& designArea) {
    if (const auto* clipping = dynamic_cast<const ClippingNode*>(&clipper)) {
        const Node* stencil = clipping->getStencil();
        Region region;
        // Without a stencil the region stays empty: nothing shows, or everything in the design
        // area when inverted.
        if (stencil)
            region = stencilRegion(*stencil, world * stencil->nodeToParentTransform(), clipping->getAlphaThreshold(),
                                   designArea);
        return clipping->isInverted() ? complement(region, designArea) : region;
    }
    // A scroll view, and any other clipper, shows its frame.
    return {mapped(world, nodeRect(clipper))};
}

}  // namespace engine::sdl
