// What lies under a layer over the whole design area (a dialog's shade and the scene under it)
// kept as one picture, for the software renderer: there drawing the scene again costs as much as
// the dialog on top, though the scene stands still while the dialog is open. The picture is made
// when a frame starts with the same drawing calls as the one before, and serves while they keep
// coming; anything that moves under the layer changes the calls, and so is drawn afresh.
#pragma once

#include "engine/sdl/draw_ops.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

class Backdrop {
public:
    // The renderer must outlive the backdrop.
    explicit Backdrop(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // Clears the output and draws ops[0, end) on it, copied from the picture when it holds them.
    // `textures` counts the textures let go so far: after one went, a texture seen at the same
    // address may hold other pixels.
    void draw(const std::vector<DrawOp>& ops, std::size_t end, std::uint64_t textures);
    // A frame without such a layer: the picture is let go.
    void release();

private:
    // Makes the picture of held_ at the output's size; false when the renderer cannot.
    bool makePicture();

    SDL_Renderer* renderer_;
    SDL_Texture* picture_ = nullptr;
    std::vector<DrawOp> held_;  // the calls of the last frame's layer, which the picture shows when made
    std::uint64_t textures_ = 0;
    int width_ = 0, height_ = 0;
    bool unavailable_ = false;  // the renderer cannot draw into a texture
};

}  // namespace engine::sdl
