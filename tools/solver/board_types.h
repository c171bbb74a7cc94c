// The board vocabulary the solver shares with the game and the problem tools.
#pragma once

#include "board/stone.h"

namespace solver {

using ::Colour;
using ::on_board;
using ::opponent;
using ::Point;

}  // namespace solver
