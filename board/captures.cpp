// Captures and move legality: removal of the groups left without liberty, the enclosure test,
// and the three-step check that every placed stone goes through.
#include "app/data_singleton.h"
#include "board/board_queries.h"
#include "board/board_texts.h"
#include "catalogue/text.h"
#include "engine/audio.h"

std::string capture_groups(Solve& s, Colour victim) {
    stone_grid(s, opponent(victim))[s.touched_row][s.touched_col]->setOpacity(255);

    const bool fail_shown = s.fail_panel && s.fail_panel->isVisible();
    if (DataSingleton::getInstance()->show_mode != kShowModeReplay && !fail_shown)
        engine::audio().playEffect("sound/chaksu_sound.mp3", 1, 0, 1);

    std::vector<std::string> removed;
    for (const std::string& group : group_list(s, victim)) {
        if (!without_liberty(s, group)) continue;
        if (!group.empty()) removed.push_back(group);
        for (const std::string& member : split(group, '/')) {
            const auto p = text_point(member);
            if (!p || !on_board(*p)) continue;
            for (StoneKind kind : kStoneKinds) stone_grid(s, victim, kind)[p->row][p->column]->setVisible(false);
            last_grid(s, victim)[p->row][p->column]->setVisible(false);
        }
    }
    s.last_captured = join("/", removed);
    return s.last_captured;
}

bool enclosed_by(const Solve& s, Colour colour, Point p) {
    const Solve::Grid& plain = stone_grid(s, colour);
    for (const Point n : neighbours(p))
        if (on_board(n) && !shows(plain[n.row][n.column])) return false;
    return true;
}

std::string Solve::clear_white_mass() { return capture_groups(*this, Colour::White); }
std::string Solve::clear_black_mass() { return capture_groups(*this, Colour::Black); }

bool Solve::check_white_hogu(int row, int column) { return enclosed_by(*this, Colour::White, {row, column}); }
bool Solve::check_black_hogu(int row, int column) { return enclosed_by(*this, Colour::Black, {row, column}); }

const char* Solve::check_legality(int row, int column) {
    const Colour mover = colour_to_play(*this);
    const Colour other = opponent(mover);
    // A move that leaves a group of the other colour without liberty captures, and is allowed
    // whatever its own liberties; so is any move while the other colour has no stone.
    rebuild_groups(*this, other);
    const bool captures_or_no_other = group_without_liberty_or_none(*this, other);
    if (!captures_or_no_other) {
        rebuild_groups(*this, mover);
        if (group_without_liberty_or_none(*this, mover))
            return mover == Colour::Black ? "NO WAY BLACK!" : "NO WAY WHITE!";
    }
    // The black list is built again for a white mover, with the same result.
    if (mover == Colour::White) rebuild_groups(*this, Colour::Black);
    // A point that the other colour's plain stones enclose is refused unless the move captures.
    if (!has_group_without_liberty(*this, other) && enclosed_by(*this, other, {row, column})) return "NO Hogu WAY!";
    return nullptr;
}
