// The decoded picture behind engine::Image: an ARGB surface kept for the life of the process, so
// that every renderer can make its texture from it and clip masks can read its alpha.
#pragma once

#include "engine/resources.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace engine::sdl {

class SdlImage final : public Image {
public:
    // Takes ownership of `surface`, which must be in SDL_PIXELFORMAT_ARGB8888.
    SdlImage(std::string file, SDL_Surface* surface);
    ~SdlImage() override;

    Size size() const override;
    SDL_Surface* surface() const { return surface_; }

    // The smallest pixel rectangle holding every pixel whose alpha is above `alphaCut`
    // (origin top left, as in the file), or nothing when no pixel is. Computed once per cut.
    struct OpaqueArea {
        SDL_Rect bounds;
        bool isRectangle;  // every pixel inside the bounds is above the cut
    };
    std::optional<OpaqueArea> opaqueArea(std::uint8_t alphaCut) const;
    // No pixel is see-through at all, so drawing needs no blending.
    bool opaque() const;

private:
    SDL_Surface* surface_;
    mutable std::map<std::uint8_t, std::optional<OpaqueArea>> opaque_;
};

}  // namespace engine::sdl
