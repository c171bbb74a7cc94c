// The typed view of the solve scene's board. The board state is the visibility of the per-point
// sprites; these are the questions the rules ask of it, each written once for both colours (the
// scene's white and black twins forward here). Points, colours, kinds and a point's neighbours
// come from board/stone.h.
#pragma once

#include "board/stone.h"
#include "solve/solve.h"

#include <optional>
#include <string>

// A sprite counts when it is there and visible.
inline bool shows(const engine::Sprite* sprite) { return sprite && sprite->isVisible(); }

// Which of the scene's fields belong to which colour; read inline, as the rules ask at every
// point of every scan.
namespace board_fields {
using GridField = Solve::Grid Solve::*;
// By colour, then kind: the order in which a point's stone is read from the board.
inline constexpr GridField kStoneGrids[2][3] = {
    {&Solve::black_stone_grid, &Solve::black_semo_grid, &Solve::black_round_grid},
    {&Solve::white_stone_grid, &Solve::white_semo_grid, &Solve::white_round_grid},
};
inline constexpr GridField kLastGrids[2] = {&Solve::black_last_grid, &Solve::white_last_grid};
inline constexpr engine::Sprite* Solve::*kXStones[2] = {&Solve::black_x_stone, &Solve::white_x_stone};
inline constexpr Solve::Texts Solve::*kGroupLists[2] = {&Solve::black_masses, &Solve::white_masses};
}  // namespace board_fields

// One colour's sprites: its stones of each kind, its last-move markers, its x-stone (the mark of
// a refused move); and its group list.
inline Solve::Grid& stone_grid(Solve& s, Colour colour, StoneKind kind = StoneKind::Plain) {
    return s.*board_fields::kStoneGrids[colour_index(colour)][static_cast<int>(kind)];
}
inline const Solve::Grid& stone_grid(const Solve& s, Colour colour, StoneKind kind = StoneKind::Plain) {
    return s.*board_fields::kStoneGrids[colour_index(colour)][static_cast<int>(kind)];
}
inline Solve::Grid& last_grid(Solve& s, Colour colour) { return s.*board_fields::kLastGrids[colour_index(colour)]; }
inline engine::Sprite* x_stone(Solve& s, Colour colour) { return s.*board_fields::kXStones[colour_index(colour)]; }
inline Solve::Texts& group_list(Solve& s, Colour colour) { return s.*board_fields::kGroupLists[colour_index(colour)]; }

// Both x-stones put away.
inline void hide_x_stones(Solve& s) {
    for (Colour colour : {Colour::Black, Colour::White}) x_stone(s, colour)->setVisible(false);
}

// Some stone of `colour`, of any kind, shows on `p`.
inline bool shows_colour(const Solve& s, Colour colour, Point p) {
    for (StoneKind kind : kStoneKinds)
        if (shows(stone_grid(s, colour, kind)[p.row][p.column])) return true;
    return false;
}

// The stone on `p`: the first visible of black plain, semo, round, then white plain, semo, round.
inline std::optional<Stone> stone_at(const Solve& s, Point p) {
    for (Colour colour : {Colour::Black, Colour::White})
        for (StoneKind kind : kStoneKinds)
            if (shows(stone_grid(s, colour, kind)[p.row][p.column])) return Stone{colour, kind};
    return std::nullopt;
}

inline bool occupied(const Solve& s, Point p) {
    return shows_colour(s, Colour::Black, p) || shows_colour(s, Colour::White, p);
}

// color_to_play holds the colour code; these read it as a colour and pass the turn.
inline Colour colour_to_play(const Solve& s) { return colour_of_code(s.color_to_play); }
inline void pass_turn(Solve& s) { s.color_to_play = colour_code(opponent(colour_to_play(s))); }

// --- groups (groups.cpp) ---
// Rebuilds the group list of `colour` from the board by a row-by-row scan: each entry holds the
// member keys of one group joined by "/"; merged entries are left empty.
void rebuild_groups(Solve& s, Colour colour);
// One step of that scan, at `p`, on the list as it stands.
void scan_groups_at(Solve& s, Colour colour, Point p);
// No member of `group` has an empty point next to it.
bool without_liberty(Solve& s, const std::string& group);
// Some group of the list of `colour` is without liberty.
bool has_group_without_liberty(Solve& s, Colour colour);
// The same, and also true when the list holds no group at all.
bool group_without_liberty_or_none(Solve& s, Colour colour);

// --- captures (captures.cpp) ---
// Each neighbour of `p` is off the board or holds a plain stone of `colour`.
bool enclosed_by(const Solve& s, Colour colour, Point p);
// Takes the groups of `victim` without liberty off the board after the other colour's stone on
// the touched point; returns the capture record (the taken groups joined by "/").
std::string capture_groups(Solve& s, Colour victim);
