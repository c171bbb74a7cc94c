// Answer-line replay on the standard-rules board.
#include "tools/problems/replay.h"

namespace problems {

std::optional<std::string> replayLine(const std::vector<SetupStone>& setup, const std::vector<Move>& moves,
                                      const PositionCheck& check) {
    GoBoard board;
    for (const SetupStone& s : setup)
        if (!board.place(s.at, s.colour))
            return "two setup stones on " + std::to_string(s.at.row) + "_" + std::to_string(s.at.column);
    if (check)
        if (std::optional<std::string> fault = check(0, board)) return fault;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (std::optional<std::string> why = board.play(moves[i].at, moves[i].colour))
            return "move " + std::to_string(i + 1) + " (" + std::to_string(moves[i].at.row) + "_" +
                   std::to_string(moves[i].at.column) + ") is illegal: " + *why;
        if (check)
            if (std::optional<std::string> fault = check(i + 1, board)) return fault;
    }
    return std::nullopt;
}

}  // namespace problems
