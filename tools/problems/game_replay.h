// Replays answer lines on the game's own solve scene, headless and in free placement, beside the
// standard-rules reference: the game must take every move and then show the reference's board.
#pragma once

#include <memory>
#include <vector>

#include "tools/problems/record.h"
#include "tools/problems/replay.h"

class Solve;

namespace problems {

class GameReplay {
public:
    // Hands the problem over to the game as opening it from the list does: its field texts become
    // the shared state's current problem. Only the latest GameReplay's lines may be checked.
    explicit GameReplay(const ProblemRecord& record);

    // A check for replayLine, for one line of the problem (`moves` must outlive it). At the start
    // of the first line it opens the solve scene of the problem and switches it to free placement,
    // as the practice button does; every later line starts from the first position again, as the
    // to-start button does. After each move it places that move of `moves` with the game's touch
    // in the move's colour. A message box, a stone not placed, or any point where the game's board
    // and the reference differ is a fault naming the move.
    PositionCheck lineCheck(const std::vector<Move>& moves);

private:
    std::shared_ptr<Solve> scene_;
};

}  // namespace problems
