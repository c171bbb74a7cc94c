// Replays one answer line from the starting position; the one place the checker asks whether
// a line is legal play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "problem.h"

namespace problems {

// Nothing when every move of the line is legal in turn; else the fault, naming the move.
std::optional<std::string> replayLine(const std::vector<SetupStone>& setup,
                                      const std::vector<Move>& moves);

}  // namespace problems
