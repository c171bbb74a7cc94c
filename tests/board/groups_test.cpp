// Groups and liberties: the scan's group lists with their leftovers (emptied entries, repeated
// member keys), the end of the scan at the last points, and the two questions asked of a list.
#include "catalogue/text.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using board_test::open;
using Texts = std::vector<std::string>;

// Everything but the diagram keeps its default, so black is first to play and the location is
// "LT".
std::shared_ptr<Solve> position(std::vector<std::string> diagram) {
    board_test::Problem p;
    p.diagram = std::move(diagram);
    return open(p);
}

// Rows given from row `first` on, for the cases at the bottom of the board.
std::vector<std::string> rows_from(int first, std::vector<std::string> rows) {
    // Empty strings stand for the rows above, so rows[i] lands on board row first + i. With first
    // = 18 there is room for one row only.
    std::vector<std::string> diagram(first, "");
    diagram.insert(diagram.end(), rows.begin(), rows.end());
    return diagram;
}

// white is the exact list the scan must leave, emptied entries included; check and check2 are the
// answers of check_white_mass() and check_white_mass2() to it.
struct GroupCase {
    const char* name;
    std::vector<std::string> diagram;
    Texts white;
    bool check;
    bool check2;
};

// Merging empties the old entry and appends the joined group at the end. In the arch, 5_2 joins
// the row above and empties entry 0, then 5_6 joins that result and empties entry 1, so the whole
// group stands at index 2. The two checks are true when some group has no liberty and differ only
// for an empty list, where check_white_mass() says true and check_white_mass2() false.
TEST(WhiteMasses, ScanResultsAndChecks) {
    const GroupCase cases[] = {
        {"empty board", {}, {}, true, false},
        {"captured corner stone", {"OX", "X"}, {"0_0_white"}, true, true},
        {"corner stone with a liberty", {"OX"}, {"0_0_white"}, false, false},
        {"arch opening downwards",
         rows_from(4, {"..OOOOO", "..O...O"}),
         {"", "", "4_2_white/4_3_white/4_4_white/4_5_white/4_6_white/5_2_white/5_6_white"},
         false,
         false},
        {"two stones joined through the row below",
         rows_from(5, {"..O...O", "..OOOOO"}),
         {"", "", "5_2_white/5_6_white/6_2_white/6_3_white/6_4_white/6_5_white/6_6_white"},
         false,
         false},
        {"a block repeats the group above once per stone below it",
         rows_from(4, {"..OO", "..OO"}),
         {"", "4_2_white/4_3_white/4_2_white/4_3_white/5_2_white/5_3_white"},
         false,
         false},
        {"rows 1 and 11 are no neighbours",
         rows_from(1, {"...O", "", "", "", "", "", "", "", "", "", "...O"}),
         {"1_3_white", "11_3_white"},
         false,
         false},
        {"semo stone joins two plain stones",
         rows_from(2, {"OWO"}),
         {"2_0_white/2_1_semo_white/2_2_white"},
         false,
         false},
        {"a run does not wrap to the next row",
         rows_from(3, {"..................O", "O"}),
         {"3_18_white", "4_0_white"},
         false,
         false},
        {"last two points alone",
         rows_from(18, {".................OO"}),
         {"18_17_white/18_18_white", ""},
         false,
         false},
        {"last point alone", rows_from(18, {"..................O"}), {"18_18_white"}, false, false},
        {"last points with the stone above",
         rows_from(17, {"..................O", ".................OO"}),
         {"", "", "17_18_white/18_17_white/18_18_white/18_18_white"},
         false,
         false},
        {"one group without liberty among others", {"OX...O", "X"}, {"0_0_white", "0_5_white"}, true, true},
    };
    for (const GroupCase& c : cases) {
        auto s = position(c.diagram);
        // The checks read the list this scan leaves, so it has to run first.
        s->get_white_mass();
        EXPECT_EQ(s->white_masses, c.white) << c.name;
        EXPECT_EQ(s->check_white_mass(), c.check) << c.name;
        EXPECT_EQ(s->check_white_mass2(), c.check2) << c.name;
    }
}

// The round stone at 18_16 joins the plain ones and keeps its kind in the member key. The white
// scan in between must not disturb the black list, which check_black_mass() reads afterwards.
TEST(BlackMasses, TwinOfWhiteWithTheColoursExchanged) {
    auto s = position(rows_from(17, {"..................X", "............O...bXX"}));
    s->get_black_mass();
    EXPECT_EQ(s->black_masses, (Texts{"", "", "17_18_black/18_16_round_black/18_17_black/18_18_black/18_18_black"}));
    s->get_white_mass();
    EXPECT_EQ(s->white_masses, (Texts{"18_12_white"}));
    EXPECT_FALSE(s->check_black_mass());
}

// The white stone at 0_0 has black at 0_1, which leaves 1_0 as its only possible liberty. A
// marker, a mark and an x-stone are laid on that point in turn, and none of them may fill it.
TEST(CheckRound, MarkersMarksAndXStonesLeaveALiberty) {
    auto s = position({"OX"});
    s->black_last_grid[1][0]->setVisible(true);
    s->pyosik_a_grid[1][0]->setVisible(true);
    s->white_x_stone->setPosition(s->white_stone_grid[1][0]->getPosition());
    s->get_white_mass();
    EXPECT_FALSE(s->check_white_mass2());
    EXPECT_FALSE(s->check_round("0_0_white"));
    EXPECT_FALSE(s->check_round(""));
    // A real stone does fill the point, even one of the same colour: check_round() looks at the
    // neighbours of a single point and knows nothing of groups.
    s->white_semo_grid[1][0]->setVisible(true);
    EXPECT_TRUE(s->check_round("0_0_white"));
    EXPECT_TRUE(s->check_round("0_0"));  // only row and column are read
}

TEST(WhiteMasses, ASolidWallKeepsItsTextBoundedAndItsMembersExact) {
    // Every row under a full row would repeat the text above nineteen times.
    std::vector<std::string> wall(8, std::string(19, 'O'));
    // The black row closes the only open side, since the board's edges give no liberties. The 8 *
    // 19 = 152 white stones therefore have none.
    wall.push_back(std::string(19, 'X'));
    auto s = position(wall);
    s->get_white_mass();
    std::size_t groups = 0;
    for (const std::string& entry : s->white_masses)
        if (!entry.empty()) {
            ++groups;
            EXPECT_LT(entry.size(), 64u * 1024u);
            const Texts members = split(entry, '/');
            // Member keys may repeat within an entry, so the set is what shows that all 152 stones
            // are there.
            EXPECT_EQ(std::set<std::string>(members.begin(), members.end()).size(), 8u * 19u);
        }
    EXPECT_EQ(groups, 1u);
    EXPECT_TRUE(s->check_white_mass());
    // Opening 8_0 gives the stone at 7_0 a liberty, and one is enough for the whole group. The
    // list is then rebuilt before it is asked again.
    s->black_stone_grid[8][0]->setVisible(false);
    s->get_white_mass();
    EXPECT_FALSE(s->check_white_mass2());
}

// get_white_mass_sub() carries the current run and the row above from one point to the next, so
// the points must be visited in row-major order.
TEST(WhiteMassSub, StepByStepGivesTheScanOfTheWholeBoard) {
    auto s = position({"OO.O", ".O.OO", "O..O", "..OOO"});
    s->get_white_mass();
    const Texts whole = s->white_masses;
    // The list and both runs are cleared together; leftovers of the first scan would otherwise mix
    // with the second.
    s->white_masses.clear();
    s->white_run.clear();
    s->white_run_above.clear();
    for (int r = 0; r <= 18; ++r)
        for (int c = 0; c <= 18; ++c) s->get_white_mass_sub(r, c);
    EXPECT_EQ(s->white_masses, whole);
    // Three groups remain among seven entries. The stone at 2_0 touches 1_1 only diagonally and so
    // stays alone.
    EXPECT_EQ(whole, (Texts{"", "", "0_0_white/0_1_white/1_1_white", "", "2_0_white", "",
                            "0_3_white/1_3_white/1_4_white/2_3_white/3_2_white/3_3_white/3_4_white"}));
}

}  // namespace
