// Long random games in free placement, played through touch() on the real scene and compared
// after every move with an independent rule set: flood-filled groups, standard captures, suicide
// refused. Where the two rule sets legitimately part, the move is not played:
// - with no opponent stone on the board the scene does not ask for the mover's own liberties, so
//   it accepts a stone without liberty; such moves are skipped;
// - the enclosure rule never refuses a stone of the colour to play (such a stone has no liberty
//   and is refused first), and free placement always places that colour, so it needs no skipping;
// - semo and round stones count as stones of their colour in both rule sets (only the enclosure
//   rule tells them apart), so setup positions carry all three kinds;
// - only points of the board window are played: a redraw shows the window only.
// Games restart before the snapshot store is full, and now and then step back through the
// snapshots and go on from there, which the reference follows from its own history.
#include "board/board_geometry.h"
#include "catalogue/button_tags.h"
#include "catalogue/text.h"
#include "engine/label.h"
#include "engine/message_box.h"
#include "tests/board/fixture.h"
#include "tests/board/reference_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

namespace {

using board_reference::Point;
using board_reference::Reference;
using board_test::board;

std::set<Point> captured_points(const std::string& last_captured) {
    std::set<Point> points;
    for (const std::string& item : split(last_captured, '/')) {
        const std::vector<std::string> f = split(item, '_');
        points.insert({leadingInt(f.at(0)), leadingInt(f.at(1))});
    }
    return points;
}

// The numbers the played stones show. Setup stones are left out: a redraw writes no number on
// them and so does not reset their sprite's tag, and a later snapshot records whatever number a
// stone of a dropped branch left on that sprite.
void expect_numbers(const Solve& s, const Reference& ref, const std::string& where) {
    for (int r = 0; r < 19; ++r)
        for (int c = 0; c < 19; ++c) {
            const char ch = ref.chars[r][c];
            if ((ch != 'X' && ch != 'O') || ref.numbers[r][c] <= 0) continue;
            const engine::Sprite* stone = (ch == 'X' ? s.black_stone_grid : s.white_stone_grid)[r][c];
            const auto& children = stone->getChildren();
            const int shown =
                children.empty() ? -1 : leadingInt(dynamic_cast<const engine::Label&>(*children[0]).getString());
            ASSERT_EQ(shown, ref.numbers[r][c]) << where << " at " << r << "," << c;
        }
}

struct Game {
    const char* location;
    int first_color;
    unsigned seed;
};

class Differential : public ::testing::TestWithParam<Game> {};

TEST_P(Differential, BoardAndCapturesAgreeWithTheReferenceAfterEveryMove) {
    const Game game = GetParam();
    std::mt19937 rng(game.seed);
    const BoardWindow w = board_window(corner_of(game.location));
    auto random_point = [&] {
        return Point{std::uniform_int_distribution<int>(w.firstRow, w.lastRow)(rng),
                     std::uniform_int_distribution<int>(w.firstColumn, w.lastColumn)(rng)};
    };
    // Mostly an empty point, so that the game goes on into full boards and their captures.
    auto next_point = [&](const Reference& on) {
        std::vector<Point> empty;
        for (int r = w.firstRow; r <= w.lastRow; ++r)
            for (int c = w.firstColumn; c <= w.lastColumn; ++c)
                if (on.colour(r, c) == 0) empty.push_back({r, c});
        if (empty.empty() || std::uniform_int_distribution<int>(0, 9)(rng) == 0) return random_point();
        return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(rng)];
    };

    // A legal starting position with stones of all kinds.
    Reference ref;
    for (int i = 0, colour = 1; i < 24; ++i, colour = 3 - colour) {
        const auto [r, c] = random_point();
        if (ref.colour(r, c) != 0) continue;
        const char kinds[2][3] = {{'X', 'B', 'b'}, {'O', 'W', 'w'}};
        std::set<Point> captured;
        ref.play(r, c, colour, kinds[colour - 1][std::uniform_int_distribution<int>(0, 2)(rng)], 0, captured);
    }
    board_test::Problem problem;
    problem.location = game.location;
    problem.first_color = game.first_color;
    problem.diagram.assign(ref.chars.begin(), ref.chars.end());
    auto s = board_test::open(problem);
    s->free_play = 1;

    std::vector<Reference> history{ref};
    int played = 0, refused = 0, captures = 0, skipped = 0;
    for (int step = 0; step < 2000; ++step) {
        const std::string where =
            std::string(game.location) + " seed " + std::to_string(game.seed) + " step " + std::to_string(step);
        if (s->move_number >= SnapshotStore::kCount - 2 || std::uniform_int_distribution<int>(0, 99)(rng) < 3) {
            // Step back some positions (to the start when the store is nearly full) and go on.
            const int back = s->move_number >= SnapshotStore::kCount - 2
                                 ? s->move_number
                                 : std::uniform_int_distribution<int>(1, 20)(rng);
            for (int i = 0; i < back; ++i) s->history_action(kStepBackTag);
            ref = history[s->move_number];
            history.resize(s->move_number + 1);
            ASSERT_EQ(board(*s), std::vector<std::string>(ref.chars.begin(), ref.chars.end())) << where;
        }
        const int mover = s->color_to_play;
        ASSERT_EQ(mover, s->move_number % 2 == 0 ? game.first_color : 3 - game.first_color) << where;
        const auto [r, c] = next_point(ref);
        std::set<Point> expected_captures;
        Reference next = ref;
        const bool occupied = ref.colour(r, c) != 0;
        const bool legal =
            !occupied && next.play(r, c, mover, mover == 1 ? 'X' : 'O', s->move_number + 1, expected_captures);
        if (!occupied && !legal && !ref.has_stones(3 - mover)) {
            ++skipped;
            continue;
        }
        const int number_before = s->move_number;
        s->touch(r, c, mover);
        const std::vector<std::string> seen = board_test::events();
        while (engine::currentMessageBox()) engine::dismissMessageBox();
        board_test::advance(1.0f / 60);  // lets the engine free the number labels it replaced

        if (legal) {
            ++played;
            captures += !expected_captures.empty();
            ASSERT_EQ(s->move_number, number_before + 1) << where;
            ASSERT_EQ(captured_points(s->last_captured), expected_captures)
                << where << " captured " << s->last_captured;
            ref = next;
            history.push_back(ref);
        } else {
            ASSERT_EQ(s->move_number, number_before) << where;
            ASSERT_EQ(s->color_to_play, mover) << where;
            if (!occupied) {
                ++refused;
                const std::string message =
                    std::string("message Alert|") + (mover == 1 ? "NO WAY BLACK!" : "NO WAY WHITE!");
                ASSERT_EQ(std::count(seen.begin(), seen.end(), message), 1) << where;
            }
        }
        ASSERT_EQ(board(*s), std::vector<std::string>(ref.chars.begin(), ref.chars.end())) << where;
        expect_numbers(*s, ref, where);
        ASSERT_TRUE(s->touchDispatch().isEnabled()) << where;
    }
    // The games must really exercise the rules, not just fill the board.
    EXPECT_GT(played, 300);
    EXPECT_GT(refused, 20);
    EXPECT_GT(captures, 30);
    RecordProperty("played", played);
    RecordProperty("skipped", skipped);
    RecordProperty("refused", refused);
    RecordProperty("captures", captures);
}

INSTANTIATE_TEST_SUITE_P(Games, Differential,
                         ::testing::Values(Game{"LT", 1, 11}, Game{"RT", 2, 12}, Game{"LB", 1, 13}, Game{"RB", 2, 14},
                                           Game{"LT", 2, 15}, Game{"RB", 1, 16}),
                         [](const ::testing::TestParamInfo<Game>& info) {
                             return std::string(info.param.location) + "_first" +
                                    std::to_string(info.param.first_color) + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
