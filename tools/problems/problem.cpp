// Points a problem needs on screen.
#include "tools/problems/problem.h"

namespace problems {

std::vector<Point> pointsToShow(const Problem& problem) {
    std::vector<Point> points;
    for (const SetupStone& s : problem.setup) points.push_back(s.at);
    for (const Mark& m : problem.marks) points.push_back(m.at);
    for (const AnswerLine& line : problem.lines) {
        for (const Move& m : line.moves) points.push_back(m.at);
        for (const MoveMark& m : line.marks) points.push_back(m.mark.at);
    }
    return points;
}

}  // namespace problems
