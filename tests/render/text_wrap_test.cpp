// Breaking message texts into lines that fit, measured in the game's own fonts.
#include "engine/text_wrap.h"

#include "engine/resources.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kFont = "fonts/bongothic-Medium.ttf";

float widthOf(const std::string& line) { return engine::measureText(kFont, 15, line).width; }

std::string joined(const std::vector<std::string>& lines, const char* between) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : between) + line;
    return out;
}

}  // namespace

TEST(TextWrap, EveryLineFitsAndNoWordIsLost) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    const std::string english = "After White captures the stone at A Black takes back at A and lives with two eyes.";
    const std::string korean = "백이 A의 돌을 따내면 흑이 A에 되따내어 두 집을 내고 삽니다.";
    for (const std::string& text : {english, korean})
        for (float width : {120.0f, 200.0f, 340.0f}) {
            const auto lines = engine::wrapText(text, kFont, 15, width);
            EXPECT_GT(lines.size(), 1u) << width;
            for (const std::string& line : lines) {
                EXPECT_LE(widthOf(line), width) << line;
                EXPECT_FALSE(line.empty());
            }
            EXPECT_EQ(joined(lines, " "), text) << "lines break only at spaces";
            // Greedy: the next line's first word would not have fitted on the line before.
            for (std::size_t k = 0; k + 1 < lines.size(); ++k)
                EXPECT_GT(widthOf(lines[k] + " " + lines[k + 1].substr(0, lines[k + 1].find(' '))), width);
        }
}

TEST(TextWrap, ShortTextsAndWordsWiderThanALine) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    EXPECT_EQ(engine::wrapText("", kFont, 15, 100), std::vector<std::string>{""});
    EXPECT_EQ(engine::wrapText("  Black  lives ", kFont, 15, 300), std::vector<std::string>{"Black lives"});

    // A word wider than the line is cut between characters, never inside a Korean syllable.
    const std::string word = "가나다라마바사아자차카타파하가나다라마바사아자차카타파하";
    const auto lines = engine::wrapText(word, kFont, 15, 90);
    ASSERT_GT(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_LE(widthOf(line), 90) << line;
        EXPECT_EQ(line.size() % 3, 0u) << line;
    }
    EXPECT_EQ(joined(lines, ""), word);
}
