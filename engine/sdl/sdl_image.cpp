// Decoded pictures and the scan of their opaque area.
#include "engine/sdl/sdl_image.h"

#include <algorithm>

namespace engine::sdl {

SdlImage::SdlImage(std::string file, SDL_Surface* surface) : Image(std::move(file)), surface_(surface) {}

SdlImage::~SdlImage() { SDL_FreeSurface(surface_); }

Size SdlImage::size() const { return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)}; }

std::optional<SdlImage::OpaqueArea> SdlImage::opaqueArea(std::uint8_t alphaCut) const {
    // A cut with no pixel above it is remembered as an empty optional, so that answer is not
    // scanned for again either.
    auto found = opaque_.find(alphaCut);
    if (found != opaque_.end()) return found->second;

    auto alphaAt = [this](int x, int y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before it
        // is read as 32-bit pixels.
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    SDL_LockSurface(surface_);
    // The bounds start inside out, so right is still -1 after the scan if no pixel passed.
    int left = surface_->w, right = -1, top = surface_->h, bottom = -1;
    for (int y = 0; y < surface_->h; ++y) {
        for (int x = 0; x < surface_->w; ++x) {
            if (alphaAt(x, y) > alphaCut) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    std::optional<OpaqueArea> area;
    if (right >= 0) {
        bool full = true;
        for (int y = top; y <= bottom && full; ++y)
            for (int x = left; x <= right && full; ++x) full = alphaAt(x, y) > alphaCut;
        // Both edges are inclusive, hence the + 1: left 2 and right 5 give a width of 4.
        area = OpaqueArea{{left, top, right - left + 1, bottom - top + 1}, full};
    }
    SDL_UnlockSurface(surface_);
    opaque_.emplace(alphaCut, area);
    return area;
}

}  // namespace engine::sdl

namespace engine::sdl {

bool SdlImage::opaque() const {
    // Above 254 leaves only alpha 255, so the bounds must be full and cover the whole surface.
    auto area = opaqueArea(254);
    return area && area->isRectangle && area->bounds.w == surface_->w && area->bounds.h == surface_->h;
}

}  // namespace engine::sdl
