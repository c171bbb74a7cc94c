// The Painter on an SDL renderer: the one drawing path of the window and of screenshots. It keeps
// the renderer's textures of images and texts, and the stack of clip regions. On the software
// renderer scaled pictures are scaled once and kept, because SDL scales them again on every
// draw there, and in full even when only a corner shows; and a large see-through rectangle is
// drawn as a copy of an opaque texture of its colour, which SDL blends several times faster than
// it blends a filled rectangle (a dialog's full-screen shade was half its frame); and what lies
// under a full-screen see-through layer is kept as one picture while it stands still.
#pragma once

#include "engine/painter.h"
#include "engine/sdl/backdrop.h"
#include "engine/sdl/clip_region.h"
#include "engine/sdl/draw_ops.h"
#include "engine/sdl/letterbox.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

class SdlImage;

class SdlPainter final : public Painter {
public:
    // The renderer must outlive the painter.
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Starts a frame with `design` placed show-all on the output; drawing is clipped to the
    // design area and queued.
    void beginFrame(Size design);
    // Clears the output and hands the frame's queued drawing to the renderer.
    void endFrame();
    const Letterbox& letterbox() const { return letterbox_; }

    void image(const Image& image, const Affine& world, Size size, Color4 tint) override;
    void text(const std::string& fontFile, float fontSize, const std::string& text, Color4 color, const Affine& world,
              Size size) override;
    void keptText(std::uint64_t serial, const std::string& fontFile, float fontSize, const std::string& text,
                  Color4 color, const Affine& world, Size size) override;
    void rect(const Affine& world, Size size, Color4 color) override;
    void beginClip(const Node& clipper, const Affine& world) override;
    void endClip() override;

private:
    // A texture that is let go when it has not been drawn for a while.
    struct Kept {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct ScaledKey {
        const SdlImage* image;
        int width, height;
        bool operator==(const ScaledKey&) const = default;
    };
    struct SerialKey {
        std::uint64_t serial;
        long pixelSize;
        bool operator==(const SerialKey&) const = default;
    };
    struct SerialKeyHash {
        std::size_t operator()(const SerialKey& k) const {
            return std::hash<std::uint64_t>()(k.serial * 131 + static_cast<std::uint64_t>(k.pixelSize));
        }
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const {
            return std::hash<const void*>()(k.image) ^ (static_cast<std::size_t>(k.width) << 1) ^
                   (static_cast<std::size_t>(k.height) << 17);
        }
    };
    // An opaque texture of one colour, at least as large as every rectangle drawn from it so far.
    struct Fill {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        int width = 0, height = 0;
    };
    struct Clip {
        Region design;  // what beginClip of a nested clipper intersects with
        std::vector<SDL_Rect> output;  // the same in output pixels
    };

    SDL_Texture* textureOf(const SdlImage& image);
    // The picture scaled to width x height once, for the software renderer; null when it fails.
    SDL_Texture* scaledTextureOf(const SdlImage& image, int width, int height);
    // The colour's fill texture, grown to width x height if smaller; null when it cannot be made.
    SDL_Texture* fillTextureOf(Color4 color, int width, int height);
    SDL_Texture* textTexture(const std::string& fontFile, float fontSize, const std::string& text);
    // The glyphs of `text` in white, or null (logged).
    SDL_Texture* renderText(const std::string& fontFile, float fontSize, const std::string& text);
    // Where a text of the node rectangle (0, 0, size) lands on the output, and the glyph size that
    // keeps it sharp there; false when it covers no pixel.
    bool placeText(float fontSize, const Affine& world, Size size, SDL_FRect& dst, SDL_RendererFlip& flip,
                   float& pixelSize) const;
    // The output rectangle of the node rectangle (0, 0, size) under `world`; flips tell mirrored axes.
    SDL_FRect outputRect(const Affine& world, Size size, SDL_RendererFlip* flip) const;
    void pushClip(Region design);
    // Queues `op` once for each clip rectangle its destination touches.
    void queue(DrawOp op);
    // The design area in output pixels.
    SDL_Rect designPixels() const;
    // `opaque`: the texture has no see-through pixel, so an untinted-alpha draw can skip blending.
    void copy(SDL_Texture* texture, const SDL_FRect& dst, SDL_RendererFlip flip, Color4 tint, bool opaque);
    template <typename Map>
    void dropStale(Map& kept, std::size_t floor);
    // Destroys the texture once the frame's queue has run.
    void letGo(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    Letterbox letterbox_;
    std::unordered_map<const SdlImage*, SDL_Texture*> images_;
    std::unordered_map<std::string, Kept> texts_;
    std::unordered_map<SerialKey, Kept, SerialKeyHash> keptTexts_;
    std::unordered_map<ScaledKey, Kept, ScaledKeyHash> scaled_;
    std::unordered_map<std::uint32_t, Fill> fills_;  // by colour, alpha left out
    bool software_ = false;
    std::vector<Clip> clips_;
    std::uint64_t frame_ = 0;
    std::vector<DrawOp> ops_;  // this frame's, in order
    bool frameOpen_ = false;
    std::vector<SDL_Texture*> retired_;  // let go during this frame
    std::uint64_t texturesLetGo_ = 0;  // destroyed so far, which the backdrop's check needs
    Backdrop backdrop_;
};

}  // namespace engine::sdl
