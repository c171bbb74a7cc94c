// Captures and move legality: removal of the groups left without liberty, the enclosure test,
// and the three-step check that every placed stone goes through.
#include "app/data_singleton.h"
#include "board/board_texts.h"
#include "board/board_geometry.h"
#include "board/colour_side.h"
#include "catalogue/text.h"
#include "engine/audio.h"

namespace {

// Removes the groups of `victim` without liberty from the board, after a stone of the other
// colour has been placed on the touched point.
std::string clear_groups(Solve& s, int victim) {
    const ColourSide side = colour_side(s, victim);
    const ColourSide mover = colour_side(s, other_colour(victim));
    (*mover.stones[0])[s.touched_row][s.touched_col]->setOpacity(255);

    const bool fail_shown = s.fail_panel && s.fail_panel->isVisible();
    if (DataSingleton::getInstance()->show_mode != kShowModeReplay && !fail_shown)
        engine::audio().playEffect("sound/chaksu_sound.mp3", 1, 0, 1);

    std::vector<std::string> removed;
    for (const std::string& group : *side.masses) {
        if (!without_liberty(s, group)) continue;
        if (!group.empty()) removed.push_back(group);
        for (const std::string& member : split(group, '/')) {
            const auto p = text_point(member);
            if (!p || !on_board(*p)) continue;
            for (Solve::Grid* grid : side.stones) (*grid)[p->row][p->column]->setVisible(false);
            (*side.last)[p->row][p->column]->setVisible(false);
        }
    }
    s.last_captured = join("/", removed);
    return s.last_captured;
}

// Each neighbour off the board or holding a plain stone of `encloser`.
bool enclosed_by_plain(const Solve& s, int encloser, int row, int column) {
    const Solve::Grid& plain = encloser == 1 ? s.black_stone_grid : s.white_stone_grid;
    for (const Point n : neighbours({row, column}))
        if (on_board(n) && !shows(plain[n.row][n.column])) return false;
    return true;
}

}  // namespace

std::string Solve::clear_white_mass() { return clear_groups(*this, 2); }
std::string Solve::clear_black_mass() { return clear_groups(*this, 1); }

bool Solve::check_white_hogu(int row, int column) { return enclosed_by_plain(*this, 2, row, column); }
bool Solve::check_black_hogu(int row, int column) { return enclosed_by_plain(*this, 1, row, column); }

const char* Solve::check_legality(int row, int column) {
    const int mover = color_to_play == 1 ? 1 : 2;
    const int opponent = other_colour(mover);
    // A move that leaves an opponent group without liberty captures, and is allowed whatever its
    // own liberties; so is any move while the opponent has no stone.
    get_mass_of(*this, opponent);
    const bool captures_or_no_opponent = mover == 1 ? check_white_mass() : check_black_mass();
    if (!captures_or_no_opponent) {
        get_mass_of(*this, mover);
        if (mover == 1 ? check_black_mass() : check_white_mass()) return mover == 1 ? "NO WAY BLACK!" : "NO WAY WHITE!";
    }
    // The black list is built again for a white mover, with the same result.
    if (mover == 2) get_black_mass();
    if (!(mover == 1 ? check_white_mass2() : check_black_mass2()) &&
        (mover == 1 ? check_white_hogu(row, column) : check_black_hogu(row, column)))
        return "NO Hogu WAY!";
    return nullptr;
}
