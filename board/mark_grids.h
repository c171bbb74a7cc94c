// The five mark grids A to E of the board, in letter order.
#pragma once

#include "solve/solve.h"

#include <array>

// Of a const scene, its grids as const.
template <typename SolveScene>
auto mark_grids(SolveScene& s) {
    return std::array{&s.pyosik_a_grid, &s.pyosik_b_grid, &s.pyosik_c_grid, &s.pyosik_d_grid, &s.pyosik_e_grid};
}
