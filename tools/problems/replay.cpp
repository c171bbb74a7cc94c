// Answer-line replay on the standard-rules board.
#include "replay.h"

#include "go_rules.h"

namespace problems {

std::optional<std::string> replayLine(const std::vector<SetupStone>& setup,
                                      const std::vector<Move>& moves) {
  GoBoard board;
  for (const SetupStone& s : setup)
    if (!board.place(s.at, s.colour))
      return "two setup stones on " + std::to_string(s.at.row) + "_" + std::to_string(s.at.col);
  for (size_t i = 0; i < moves.size(); ++i) {
    if (std::optional<std::string> why = board.play(moves[i].at, moves[i].colour))
      return "move " + std::to_string(i + 1) + " (" + std::to_string(moves[i].at.row) + "_" +
             std::to_string(moves[i].at.col) + ") is illegal: " + *why;
  }
  return std::nullopt;
}

}  // namespace problems
