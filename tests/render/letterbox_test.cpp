// Show-all placement: uniform scale, centred bars, and design points surviving the round trip.
#include "engine/sdl/letterbox.h"

#include <gtest/gtest.h>

using engine::sdl::Letterbox;

TEST(Letterbox, FitsTheDesignAreaUniformlyAndCentresIt) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    } cases[] = {
        {480, 950, 1, 0, 0},         {960, 1900, 2, 0, 0}, {1000, 950, 1, 260, 0},  // wide window: bars left and right
        {480, 1950, 1, 0, 500},  // tall window: bars above and below
        {240, 950, 0.5f, 0, 237.5f},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit({480, 950}, c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, FlipsYAndMapsBackToTheSamePoint) {
    Letterbox box = Letterbox::fit({480, 950}, 1000, 950);
    engine::Vec2 bottomLeft = box.toOutput({0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 260);
    EXPECT_FLOAT_EQ(bottomLeft.y, 950);
    engine::Vec2 topRight = box.toOutput({480, 950});
    EXPECT_FLOAT_EQ(topRight.x, 740);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    engine::Vec2 back = box.toDesign(box.toOutput({123.5f, 456.25f}));
    EXPECT_FLOAT_EQ(back.x, 123.5f);
    EXPECT_FLOAT_EQ(back.y, 456.25f);
}

TEST(Letterbox, DegenerateOutputKeepsScaleOne) {
    Letterbox box = Letterbox::fit({480, 950}, 0, 0);
    EXPECT_FLOAT_EQ(box.scale, 1);
}
