// A frame as the renderer sees it: the painter queues one call per texture copy or filled
// rectangle, each with its clip, and hands the queue over at the end of the frame. Two frames
// whose queues start alike start with the same picture, which is what lets the painter keep that
// part of a frame instead of drawing it again.
#pragma once

#include "engine/geometry.h"

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace engine::sdl {

struct DrawOp {
    SDL_Texture* texture = nullptr;  // null: a rectangle filled with `color`
    SDL_Rect part{};  // of the texture; empty: all of it
    SDL_FRect dst{};
    SDL_Rect clip{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Color4 color;  // a texture's tint, a rectangle's colour
};

bool operator==(const DrawOp& a, const DrawOp& b);

// The whole output black, as every frame starts.
void clearOutput(SDL_Renderer* renderer);
// Hands ops[begin, end) to the renderer, in order.
void runDrawOps(SDL_Renderer* renderer, const std::vector<DrawOp>& ops, std::size_t begin, std::size_t end);

// The last op that draws over every pixel of `area` (output pixels): a layer over everything
// before it. An opaque one (drawn without blending) hides everything before it.
struct Cover {
    std::size_t index;
    bool opaque;
};
std::optional<Cover> lastCover(const std::vector<DrawOp>& ops, const SDL_Rect& area);

}  // namespace engine::sdl
