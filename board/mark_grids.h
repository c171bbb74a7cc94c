// The five mark grids A to E of the board, in letter order.
#pragma once

#include "solve/solve.h"

#include <array>

inline std::array<Solve::Grid*, 5> mark_grids(Solve& s) {
    return {&s.pyosik_a_grid, &s.pyosik_b_grid, &s.pyosik_c_grid, &s.pyosik_d_grid, &s.pyosik_e_grid};
}
