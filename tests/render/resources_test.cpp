// Loading images and fonts: decoded once and shared, missing files logged once by name, Korean
// text measured with the game's fonts.
#include "engine/resources.h"
#include "engine/events.h"
#include "tests/render/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> logLinesNaming(const std::string& file) {
    std::vector<std::string> lines = engine::events().take();
    std::erase_if(lines, [&](const std::string& l) { return l.find(file) == std::string::npos; });
    return lines;
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAssetRoot(PELLANDO_ASSET_DIR);
        engine::events().take();
        engine::events().setRecording(true);
    }
    void TearDown() override { engine::events().setRecording(false); }
};

TEST_F(Resources, ImageDecodesOnceAndIsShared) {
    std::string file = render_test::writePng("shared.png", 30, 20, 0, 0, {});
    auto first = engine::loadImage(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), (engine::Size{30, 20}));
    EXPECT_EQ(first.get(), engine::loadImage(file).get());
}

TEST_F(Resources, MissingOrBrokenImageIsLoggedOnceByName) {
    std::string broken = render_test::writePng(render_test::freshName("broken", ".png"), 4, 4, 0, 0, {});
    std::FILE* f = std::fopen(broken.c_str(), "w");
    std::fputs("not a picture", f);
    std::fclose(f);
    for (const std::string& file : {render_test::freshName("no_such_picture", ".png"), broken}) {
        EXPECT_EQ(engine::loadImage(file), nullptr) << file;
        EXPECT_EQ(engine::loadImage(file), nullptr) << file;
        EXPECT_EQ(logLinesNaming(file).size(), 1u) << file;
    }
}

TEST_F(Resources, KoreanAndLatinTextMeasureWithEveryGameFont) {
    for (const char* font : {"fonts/bongothic_bold.ttf", "fonts/bongothic-Medium.ttf", "fonts/bongothic-Normal.ttf"}) {
        engine::Size korean = engine::measureText(font, 24, "사활 문제");
        engine::Size latin = engine::measureText(font, 24, "Alert");
        EXPECT_GT(korean.width, 48) << font;
        EXPECT_GT(korean.height, 20) << font;
        EXPECT_GT(latin.width, 0) << font;
        // Longer text is wider: the measure follows the text, not just the font.
        EXPECT_GT(engine::measureText(font, 24, "Alert Alert").width, latin.width) << font;
    }
}

TEST_F(Resources, MissingFontGivesZeroSizeAndOneLogLine) {
    const std::string font = render_test::freshName("fonts/none", ".ttf");
    EXPECT_EQ(engine::measureText(font, 20, "x"), (engine::Size{}));
    EXPECT_EQ(engine::measureText(font, 20, "y"), (engine::Size{}));
    EXPECT_EQ(logLinesNaming(font).size(), 1u);
}

TEST_F(Resources, AssetPathJoinsTheRootAndKeepsAbsoluteNames) {
    engine::setAssetRoot("/some/root");
    EXPECT_EQ(engine::assetPath("sound/click.mp3"), "/some/root/sound/click.mp3");
    EXPECT_EQ(engine::assetPath("/elsewhere/x.png"), "/elsewhere/x.png");
}

}  // namespace
