// Drawing images, texts and rectangles on an SDL renderer, clipped by a stack of regions.
#include "engine/sdl/sdl_painter.h"

#include "engine/log.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_image.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Texts and scaled pictures not drawn for this many frames are let go once their cache has grown
// past its floor, so that a changing counter does not pile up textures. The caches are swept once
// every that many frames, not every frame.
constexpr std::uint64_t kFramesKept = 60;
constexpr std::size_t kCacheFloor = 256;
// Scaled copies are kept up to this size a side (several times the design area).
constexpr float kLargestScaled = 4096;
// See-through rectangles from this many pixels on are copied from a fill texture; below it the
// texture would gain little.
constexpr float kSmallestFill = 4096;

bool touches(const SDL_FRect& dst, const SDL_Rect& clip) {
    return dst.x < clip.x + clip.w && dst.x + dst.w > clip.x && dst.y < clip.y + clip.h && dst.y + dst.h > clip.y;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), backdrop_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Drawing before the first frame starts still has a clip to consult.
    pushClip({Rect{0, 0, letterbox_.design.width, letterbox_.design.height}});
}

SdlPainter::~SdlPainter() {
    for (auto& [image, texture] : images_)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
    for (auto& [key, text] : keptTexts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
    for (auto& [key, scaled] : scaled_)
        if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    for (auto& [key, fill] : fills_)
        if (fill.texture) SDL_DestroyTexture(fill.texture);
    for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
}

void SdlPainter::beginFrame(Size design) {
    if (++frame_ % kFramesKept == 0) {
        dropStale(texts_, kCacheFloor);
        dropStale(keptTexts_, kCacheFloor);
        dropStale(scaled_, kCacheFloor);
        dropStale(fills_, 0);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    letterbox_ = Letterbox::fit(design, width, height);
    ops_.clear();
    frameOpen_ = true;
    clips_.clear();
    pushClip({Rect{0, 0, design.width, design.height}});
}

void SdlPainter::endFrame() {
    if (!frameOpen_) {
        // Drawn outside a frame: straight onto what is there.
        runDrawOps(renderer_, ops_, 0, ops_.size());
    } else if (const std::optional<Cover> cover = lastCover(ops_, designPixels());
               software_ && cover && !cover->opaque) {
        backdrop_.draw(ops_, cover->index + 1, texturesLetGo_);
        runDrawOps(renderer_, ops_, cover->index + 1, ops_.size());
    } else {
        backdrop_.release();
        clearOutput(renderer_);
        // Nothing drawn before an opaque cover shows.
        runDrawOps(renderer_, ops_, cover && cover->opaque ? cover->index : 0, ops_.size());
    }
    ops_.clear();
    frameOpen_ = false;
    SDL_RenderFlush(renderer_);
    for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
    texturesLetGo_ += retired_.size();
    retired_.clear();
}

SDL_Rect SdlPainter::designPixels() const {
    const auto& base = clips_.front().output;
    return base.empty() ? SDL_Rect{} : base.front();
}

SDL_FRect SdlPainter::outputRect(const Affine& world, Size size, SDL_RendererFlip* flip) const {
    Vec2 p = letterbox_.toOutput(world.apply({0, 0}));
    Vec2 q = letterbox_.toOutput(world.apply({size.width, size.height}));
    if (flip) {
        // Output y runs downwards, so an unmirrored node has q above p on the output.
        int f = SDL_FLIP_NONE;
        if (q.x < p.x) f |= SDL_FLIP_HORIZONTAL;
        if (q.y > p.y) f |= SDL_FLIP_VERTICAL;
        *flip = static_cast<SDL_RendererFlip>(f);
    }
    // Whole-pixel edges keep unscaled text and pictures sharp on the GPU and make it agree with
    // the software renderer, which works in whole pixels anyway.
    float x0 = std::round(std::min(p.x, q.x)), x1 = std::round(std::max(p.x, q.x));
    float y0 = std::round(std::min(p.y, q.y)), y1 = std::round(std::max(p.y, q.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlPainter::queue(DrawOp op) {
    for (const SDL_Rect& r : clips_.back().output) {
        if (!touches(op.dst, r)) continue;
        op.clip = r;
        ops_.push_back(op);
    }
}

void SdlPainter::copy(SDL_Texture* texture, const SDL_FRect& dst, SDL_RendererFlip flip, Color4 tint, bool opaque) {
    if (!texture || tint.a == 0 || dst.w <= 0 || dst.h <= 0) return;
    queue({.texture = texture,
           .dst = dst,
           .flip = flip,
           .blend = opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
           .color = tint});
}

void SdlPainter::image(const Image& image, const Affine& world, Size size, Color4 tint) {
    const auto* sdlImage = dynamic_cast<const SdlImage*>(&image);
    if (!sdlImage) return;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_FRect dst = outputRect(world, size, &flip);
    Size pixels = sdlImage->size();
    bool scaled = dst.w != pixels.width || dst.h != pixels.height;
    SDL_Texture* texture = nullptr;
    if (software_ && scaled && dst.w > 0 && dst.h > 0 && dst.w <= kLargestScaled && dst.h <= kLargestScaled)
        texture = scaledTextureOf(*sdlImage, static_cast<int>(dst.w), static_cast<int>(dst.h));
    // Without a scaled copy SDL scales on every draw: slower, still right.
    copy(texture ? texture : textureOf(*sdlImage), dst, flip, tint, sdlImage->opaque());
}

bool SdlPainter::placeText(float fontSize, const Affine& world, Size size, SDL_FRect& dst, SDL_RendererFlip& flip,
                           float& pixelSize) const {
    dst = outputRect(world, size, &flip);
    if (dst.w <= 0 || dst.h <= 0 || size.height <= 0) return false;
    // Glyphs are set at the size they appear on the output, so that text stays sharp in a
    // larger window or on a scaled label; at scale 1 this is the label's own size.
    pixelSize = fontSize * dst.h / size.height;
    return true;
}

void SdlPainter::text(const std::string& fontFile, float fontSize, const std::string& text, Color4 color,
                      const Affine& world, Size size) {
    if (text.empty() || color.a == 0) return;
    SDL_FRect dst;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    float pixelSize = 0;
    if (!placeText(fontSize, world, size, dst, flip, pixelSize)) return;
    copy(textTexture(fontFile, pixelSize, text), dst, flip, color, false);
}

void SdlPainter::keptText(std::uint64_t serial, const std::string& fontFile, float fontSize, const std::string& text,
                          Color4 color, const Affine& world, Size size) {
    if (text.empty() || color.a == 0) return;
    SDL_FRect dst;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    float pixelSize = 0;
    if (!placeText(fontSize, world, size, dst, flip, pixelSize)) return;
    // Off the clip there is nothing to make a texture for.
    const auto& clip = clips_.back().output;
    if (std::none_of(clip.begin(), clip.end(), [&](const SDL_Rect& r) { return touches(dst, r); })) return;
    const SerialKey key{serial, std::lround(pixelSize)};
    auto found = keptTexts_.find(key);
    if (found == keptTexts_.end())
        found = keptTexts_.emplace(key, Kept{renderText(fontFile, pixelSize, text), frame_}).first;
    found->second.lastUsed = frame_;
    copy(found->second.texture, dst, flip, color, false);
}

void SdlPainter::rect(const Affine& world, Size size, Color4 color) {
    if (color.a == 0) return;
    SDL_FRect dst = outputRect(world, size, nullptr);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (software_ && color.a < 255 && dst.w * dst.h >= kSmallestFill && dst.w <= kLargestScaled &&
        dst.h <= kLargestScaled) {
        const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
        if (SDL_Texture* fill = fillTextureOf(color, width, height)) {
            queue({.texture = fill,
                   .part = {0, 0, width, height},
                   .dst = dst,
                   .blend = SDL_BLENDMODE_BLEND,
                   .color = {255, 255, 255, color.a}});
            return;
        }
    }
    queue({.dst = dst, .blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, .color = color});
}

void SdlPainter::beginClip(const Node& clipper, const Affine& world) {
    Rect designArea{0, 0, letterbox_.design.width, letterbox_.design.height};
    pushClip(intersect(clips_.back().design, clipRegion(clipper, world, designArea)));
}

void SdlPainter::endClip() {
    // The design area at the bottom is never popped, so an unmatched end does no harm.
    if (clips_.size() > 1) clips_.pop_back();
}

void SdlPainter::pushClip(Region design) {
    Clip clip;
    for (const Rect& r : design) {
        Vec2 topLeft = letterbox_.toOutput({r.x, r.maxY()});
        Vec2 bottomRight = letterbox_.toOutput({r.maxX(), r.y});
        int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
        int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
        if (x1 > x0 && y1 > y0) clip.output.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    clip.design = std::move(design);
    clips_.push_back(std::move(clip));
}

SDL_Texture* SdlPainter::textureOf(const SdlImage& image) {
    auto found = images_.find(&image);
    if (found != images_.end()) return found->second;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, image.surface());
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        log("engine", "cannot make a texture of " + image.file() + ": " + SDL_GetError(), LogLevel::Error);
    }
    images_.emplace(&image, texture);
    return texture;
}

SDL_Texture* SdlPainter::textTexture(const std::string& fontFile, float fontSize, const std::string& text) {
    // White glyphs tinted at drawing time: one texture serves every colour of the same text.
    std::string key = fontFile + '\n' + std::to_string(std::lround(fontSize)) + '\n' + text;
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Texture* texture = renderText(fontFile, fontSize, text);
    texts_.emplace(std::move(key), Kept{texture, frame_});
    return texture;
}

SDL_Texture* SdlPainter::renderText(const std::string& fontFile, float fontSize, const std::string& text) {
    SDL_Texture* texture = nullptr;
    if (TTF_Font* font = openFont(fontFile, fontSize)) {
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            texture = SDL_CreateTextureFromSurface(renderer_, glyphs);
            SDL_FreeSurface(glyphs);
            if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        if (!texture) log("engine", "cannot render text in " + fontFile + ": " + SDL_GetError(), LogLevel::Warning);
    }
    return texture;
}

SDL_Texture* SdlPainter::scaledTextureOf(const SdlImage& image, int width, int height) {
    ScaledKey key{&image, width, height};
    auto found = scaled_.find(key);
    if (found != scaled_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (SDL_SoftStretchLinear(image.surface(), nullptr, resized, nullptr) == 0)
            texture = SDL_CreateTextureFromSurface(renderer_, resized);
        SDL_FreeSurface(resized);
    }
    if (!texture) log("engine", "cannot scale " + image.file() + ": " + SDL_GetError(), LogLevel::Warning);
    scaled_.emplace(key, Kept{texture, frame_});
    return texture;
}

SDL_Texture* SdlPainter::fillTextureOf(Color4 color, int width, int height) {
    const std::uint32_t rgb = std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
    Fill& fill = fills_[rgb];
    fill.lastUsed = frame_;
    // Null here when it could not be made: the rectangle is then filled as SDL fills it.
    if (fill.width >= width && fill.height >= height) return fill.texture;
    if (fill.texture) letGo(fill.texture);
    fill.width = std::max(fill.width, width);
    fill.height = std::max(fill.height, height);
    // No alpha channel: SDL then blends the whole texture with one alpha, its fastest blend.
    fill.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, fill.width, fill.height);
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(fill.width) * fill.height, rgb);
    if (fill.texture && SDL_UpdateTexture(fill.texture, nullptr, pixels.data(), fill.width * 4) == 0 &&
        SDL_SetTextureBlendMode(fill.texture, SDL_BLENDMODE_BLEND) == 0)
        return fill.texture;
    log("engine", std::string("cannot make a fill texture: ") + SDL_GetError(), LogLevel::Warning);
    if (fill.texture) letGo(fill.texture);
    fill.texture = nullptr;
    return nullptr;
}

void SdlPainter::letGo(SDL_Texture* texture) {
    // The frame's queue may still name it.
    retired_.push_back(texture);
}

template <typename Map>
void SdlPainter::dropStale(Map& kept, std::size_t floor) {
    if (kept.size() <= floor) return;
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->second.lastUsed + kFramesKept < frame_) {
            if (it->second.texture) letGo(it->second.texture);
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
