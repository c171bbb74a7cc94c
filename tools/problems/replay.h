// Replays one answer line from the starting position; the one place the checker asks whether
// a line is legal play.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/problems/go_rules.h"
#include "tools/problems/problem.h"

namespace problems {

// Told every position of a replay on the standard-rules board: the start (`played` 0), then the
// board after each move the rules accept (`played` moves so far). A fault stops the replay.
using PositionCheck = std::function<std::optional<std::string>(std::size_t played, const GoBoard& board)>;

// Nothing when every move of the line is legal in turn and `check` (if any) finds no fault;
// else the first fault, naming the move.
std::optional<std::string> replayLine(const std::vector<SetupStone>& setup, const std::vector<Move>& moves,
                                      const PositionCheck& check = nullptr);

}  // namespace problems
