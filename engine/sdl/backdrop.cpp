// Keeping, checking and showing the picture under a full-screen layer.
#include "engine/sdl/backdrop.h"

#include "engine/log.h"

#include <algorithm>

namespace engine::sdl {

Backdrop::~Backdrop() { release(); }

void Backdrop::release() {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    // The calls are forgotten with the picture, so a later layer has to show the same calls twice
    // before a new picture is made.
    held_.clear();
}

void Backdrop::draw(const std::vector<DrawOp>& ops, std::size_t end, std::uint64_t textures) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The sizes are compared before std::equal, which would otherwise read past the end of a
    // shorter ops.
    const bool same = !unavailable_ && textures == textures_ && width == width_ && height == height_ &&
                      end == held_.size() && std::equal(held_.begin(), held_.end(), ops.begin());
    if (!same) {
        release();
        held_.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(end));
        textures_ = textures;
        width_ = width;
        height_ = height;
    }
    // A changed layer is drawn directly, the next identical frame makes the picture, and later
    // ones only copy it. A layer that moves in each frame thus never pays for a picture.
    if (!same || (!picture_ && !makePicture())) {
        clearOutput(renderer_);
        runDrawOps(renderer_, ops, 0, end);
        return;
    }
    // A clip left by earlier drawing would cut the copy.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
}

bool Backdrop::makePicture() {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!picture_ || SDL_SetRenderTarget(renderer_, picture_) != 0) {
        log("engine", std::string("cannot keep the picture under a dialog: ") + SDL_GetError(), LogLevel::Warning);
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ = nullptr;
        // Remembered for good: draw then treats each frame as changed and does not try again.
        unavailable_ = true;
        return false;
    }
    clearOutput(renderer_);
    runDrawOps(renderer_, held_, 0, held_.size());
    SDL_SetRenderTarget(renderer_, nullptr);
    // Without blending the copy replaces the whole output, so no clearing is needed before it.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    return true;
}

}  // namespace engine::sdl
