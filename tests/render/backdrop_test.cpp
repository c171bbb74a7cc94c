// The picture kept under a full-screen see-through layer: frames drawn over it match frames drawn
// afresh, whatever changes under the layer or over it; and which drawing call counts as such a
// layer.
#include "engine/resources.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/draw_ops.h"
#include "tests/render/fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using render_test::argb;

engine::Affine at(float x, float y) { return {1, 0, 0, 1, x, y}; }

// What a frame shows: a picture and a rectangle under a shade over the whole design area, and a
// picture over the shade.
struct Scene {
    float underX;
    engine::Color4 underColor;
    float overX;
};

void draw(engine::sdl::Canvas& canvas, engine::Size design, const engine::Image& picture, const Scene& scene) {
    engine::sdl::SdlPainter& painter = canvas.painter();
    painter.beginFrame(design);
    painter.image(picture, at(scene.underX, 10), picture.size(), {255, 255, 255, 255});
    painter.rect(at(5, 40), {60, 20}, scene.underColor);
    painter.rect(at(0, 0), design, {0, 0, 0, 180});
    painter.image(picture, at(scene.overX, 30), picture.size(), {255, 255, 255, 255});
    painter.endFrame();
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST(Backdrop, FramesOverAStillLayerMatchFramesDrawnAfresh) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    // Half see-through, so the shade's blend shows what lies under it.
    auto picture = engine::loadImage(
        render_test::writePng("backdrop.png", 30, 20, argb(128, 0, 200, 0), argb(255, 250, 250, 0), {5, 5, 10, 10}));
    ASSERT_TRUE(picture);
    const Scene first{10, {200, 0, 0, 255}, 50};
    const std::vector<Scene> frames = {
        first,
        first,
        first,  // drawn, kept, shown from the kept picture
        {20, {200, 0, 0, 255}, 50},
        {20, {200, 0, 0, 255}, 50},  // moved under the shade
        {20, {0, 0, 200, 255}, 50},
        {20, {0, 0, 200, 255}, 50},  // recoloured under it
        {20, {0, 0, 200, 255}, 60},
        {20, {0, 0, 200, 255}, 60},  // moved over it
        first,
    };
    const engine::Size design{100, 80};
    // The design size itself, and an output with bars beside the design area.
    for (const engine::Size output : {design, engine::Size{160, 80}}) {
        auto kept = engine::sdl::Canvas::create(output);
        ASSERT_TRUE(kept);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            auto fresh = engine::sdl::Canvas::create(output);
            ASSERT_TRUE(fresh);
            draw(*kept, design, *picture, frames[i]);
            draw(*fresh, design, *picture, frames[i]);
            EXPECT_TRUE(samePixels(kept->surface(), fresh->surface())) << "frame " << i << " at " << output.width;
        }
    }
}

TEST(Backdrop, ALayerCoversTheWholeDesignAreaInsideTheClip) {
    using engine::sdl::DrawOp;
    const SDL_Rect area{10, 0, 100, 80};
    auto op = [&](SDL_FRect dst, SDL_BlendMode blend, SDL_Rect clip) {
        DrawOp d;
        d.dst = dst;
        d.blend = blend;
        d.clip = clip;
        return d;
    };
    const DrawOp shade = op({0, 0, 120, 80}, SDL_BLENDMODE_BLEND, area);
    const DrawOp background = op({10, 0, 100, 80}, SDL_BLENDMODE_NONE, area);
    const DrawOp small = op({10, 0, 100, 79}, SDL_BLENDMODE_BLEND, area);
    const DrawOp clipped = op({0, 0, 120, 80}, SDL_BLENDMODE_BLEND, {10, 0, 100, 40});
    const struct {
        std::vector<DrawOp> ops;
        int index;  // -1: none
        bool opaque;
    } cases[] = {
        {{}, -1, false},
        {{small, clipped}, -1, false},
        {{small, shade, small}, 1, false},
        {{shade, background, small}, 1, true},
        {{background, small, shade, clipped}, 2, false},
    };
    for (const auto& c : cases) {
        const auto cover = engine::sdl::lastCover(c.ops, area);
        ASSERT_EQ(cover.has_value(), c.index >= 0) << c.ops.size();
        if (!cover) continue;
        EXPECT_EQ(cover->index, static_cast<std::size_t>(c.index));
        EXPECT_EQ(cover->opaque, c.opaque);
    }
}

}  // namespace
