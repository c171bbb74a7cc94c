// The point at the start of a board text, read as the shared split and leading-number reader
// would read its first two fields.
#include "board/board_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(TextPoint, FirstTwoFieldsAsSplitGivesThem) {
    struct Case {
        const char* text;
        bool point;
        int row, column;
    };
    const Case cases[] = {
        {"3_4", true, 3, 4},   {"12_7_semo_white", true, 12, 7},
        {"-1_5", true, -1, 5}, {"_4", true, 0, 4},
        {"3__5", true, 3, 0},  {"x_y_black", true, 0, 0},
        {"3_4_", true, 3, 4},  {"3_", false, 0, 0},
        {"3", false, 0, 0},    {"", false, 0, 0},
        {" 7_ 8", true, 7, 8},
    };
    for (const Case& c : cases) {
        const auto p = text_point(c.text);
        ASSERT_EQ(p.has_value(), c.point) << c.text;
        if (p) { EXPECT_EQ(std::pair(p->row, p->column), std::pair(c.row, c.column)) << c.text; }
    }
}

TEST(MemberKey, KeysOfEveryKindAndTheLineAboveTheBoard) {
    EXPECT_EQ(member_key(Colour::White, StoneKind::Semo, {3, 4}), "3_4_semo_white");
    EXPECT_EQ(member_key(Colour::Black, StoneKind::Round, {18, 18}), "18_18_round_black");
    EXPECT_EQ(member_key(Colour::Black, StoneKind::Plain, {0, 0}), "0_0_black");
    EXPECT_EQ(point_key({-1, 5}), "-1_5");
}

}  // namespace
