// Answer-line replay on the standard-rules board.
#include "tools/problems/replay.h"

#include "board/board_texts.h"

namespace problems {

std::optional<std::string> replayLine(const std::vector<SetupStone>& setup, const std::vector<Move>& moves,
                                      const PositionCheck& check) {
    GoBoard board;
    for (const SetupStone& s : setup)
        if (!board.place(s.at, s.colour)) return "two setup stones on " + point_text(s.at);
    if (check)
        if (std::optional<std::string> fault = check(0, board)) return fault;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (std::optional<std::string> why = board.play(moves[i].at, moves[i].colour))
            return "move " + std::to_string(i + 1) + " (" + point_text(moves[i].at) + ") is illegal: " + *why;
        if (check)
            if (std::optional<std::string> fault = check(i + 1, board)) return fault;
    }
    return std::nullopt;
}

}  // namespace problems
