// One colour's share of the solve scene: its stone grids, its marker grid and its group lists.
// The rules are written once against this view and serve both colours.
#pragma once

#include "solve/solve.h"

#include <array>

struct ColourSide {
    int colour;  // 1 black, 2 white
    std::array<Solve::Grid*, 3> stones;  // plain, semo, round
    Solve::Grid* last;  // last-move markers
    Solve::Texts* masses;
    Solve::Texts* run;
    Solve::Texts* run_above;
};

inline ColourSide colour_side(Solve& s, int colour) {
    if (colour == 1)
        return {1,
                {&s.black_stone_grid, &s.black_semo_grid, &s.black_round_grid},
                &s.black_last_grid,
                &s.black_masses,
                &s.black_run,
                &s.black_run_above};
    return {2,
            {&s.white_stone_grid, &s.white_semo_grid, &s.white_round_grid},
            &s.white_last_grid,
            &s.white_masses,
            &s.white_run,
            &s.white_run_above};
}

inline int other_colour(int colour) { return colour == 1 ? 2 : 1; }

inline bool shows(const engine::Sprite* sprite) { return sprite && sprite->isVisible(); }

// Any of the six stone sprites visible on (row, column): the point is occupied.
inline bool occupied(const Solve& s, int row, int column) {
    for (const Solve::Grid* grid : {&s.black_stone_grid, &s.black_semo_grid, &s.black_round_grid, &s.white_stone_grid,
                                    &s.white_semo_grid, &s.white_round_grid})
        if (shows((*grid)[row][column])) return true;
    return false;
}

// No member of `group` (member keys joined by "/") has an empty point next to it (groups.cpp).
bool without_liberty(Solve& s, const std::string& group);

// The twin operations reached by colour: rebuild the groups of `colour`, remove its groups left
// without liberty.
inline void get_mass_of(Solve& s, int colour) {
    if (colour == 1)
        s.get_black_mass();
    else
        s.get_white_mass();
}

inline std::string clear_mass_of(Solve& s, int colour) {
    return colour == 1 ? s.clear_black_mass() : s.clear_white_mass();
}
