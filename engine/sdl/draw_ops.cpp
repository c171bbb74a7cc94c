// Running, comparing and reading the queued drawing calls of a frame.
#include "engine/sdl/draw_ops.h"

namespace engine::sdl {

namespace {

// Replays queued ops in order on the renderer, sending a clip only when it differs from the
// previous op's. Ops can also be compared field by field, and the queue searched backwards for the
// last op that covers a given area. The containment tests serve that search, which needs both the
// clip and the destination to enclose the area.
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

bool contains(const SDL_FRect& outer, const SDL_Rect& inner) {
    return outer.x <= static_cast<float>(inner.x) && outer.y <= static_cast<float>(inner.y) &&
           outer.x + outer.w >= static_cast<float>(inner.x + inner.w) &&
           outer.y + outer.h >= static_cast<float>(inner.y + inner.h);
}

}  // namespace

// Textures compare by address, so new pixels in the same texture do not make two ops differ.
bool operator==(const DrawOp& a, const DrawOp& b) {
    return a.texture == b.texture && sameRect(a.part, b.part) && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
           a.dst.w == b.dst.w && a.dst.h == b.dst.h && sameRect(a.clip, b.clip) && a.flip == b.flip &&
           a.blend == b.blend && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a;
}

void clearOutput(SDL_Renderer* renderer) {
    // Takes off the clip that earlier ops left on the renderer.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void runDrawOps(SDL_Renderer* renderer, const std::vector<DrawOp>& ops, std::size_t begin, std::size_t end) {
    // Null at first, so the first op sets its clip whatever the renderer held before. Later it
    // points into `ops`, which must not change during the run.
    const SDL_Rect* clip = nullptr;  // the renderer's, once set here
    for (std::size_t i = begin; i < end; ++i) {
        const DrawOp& op = ops[i];
        if (!clip || !sameRect(*clip, op.clip)) {
            SDL_RenderSetClipRect(renderer, &op.clip);
            clip = &op.clip;
        }
        if (!op.texture) {
            SDL_SetRenderDrawBlendMode(renderer, op.blend);
            SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer, &op.dst);
            continue;
        }
        // SDL keeps blend mode, tint and alpha on the texture itself, so they are set for each op;
        // otherwise a texture used twice would carry over the earlier op's values.
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        // SDL takes a null source as the whole texture.
        const SDL_Rect* part = SDL_RectEmpty(&op.part) ? nullptr : &op.part;
        if (op.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer, op.texture, part, &op.dst);
        else
            SDL_RenderCopyExF(renderer, op.texture, part, &op.dst, 0, nullptr, op.flip);
    }
}

std::optional<Cover> lastCover(const std::vector<DrawOp>& ops, const SDL_Rect& area) {
    // The test comes before the decrement, so index 0 is still examined and an empty queue ends at
    // once without the unsigned counter wrapping.
    for (std::size_t i = ops.size(); i-- > 0;) {
        const DrawOp& op = ops[i];
        if (contains(op.clip, area) && contains(op.dst, area)) return Cover{i, op.blend == SDL_BLENDMODE_NONE};
    }
    return std::nullopt;
}

}  // namespace engine::sdl
