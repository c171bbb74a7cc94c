// What a node kind needs to draw itself. The SDL backend implements it for the window and for
// headless screenshots; nothing above the backend sees SDL.
#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <string>

namespace engine {

class Image;
class Node;

class Painter {
public:
    virtual ~Painter() = default;
    // The image stretched over the node rectangle (0, 0, size), mapped by `world`.
    virtual void image(const Image& image, const Affine& world, Size size, Color4 tint) = 0;
    // One line of text filling the node rectangle (0, 0, size).
    virtual void text(const std::string& fontFile, float fontSize, const std::string& text, Color4 color,
                      const Affine& world, Size size) = 0;
    // The same for a text that keeps its identity across frames: `serial` is new whenever the
    // text changes, so a painter may keep what it made of it under that number.
    virtual void keptText(std::uint64_t serial, const std::string& fontFile, float fontSize, const std::string& text,
                          Color4 color, const Affine& world, Size size) {
        (void)serial;
        this->text(fontFile, fontSize, text, color, world, size);
    }
    virtual void rect(const Affine& world, Size size, Color4 color) = 0;
    // Everything drawn until the matching endClip shows only inside the clipping region of
    // `clipper` (a clipping node's stencil, a scroll view's frame).
    virtual void beginClip(const Node& clipper, const Affine& world) = 0;
    virtual void endClip() = 0;
};

}  // namespace engine
