// Small board diagrams for the problem tools' tests (rows from the top-left, 'X' black, 'O' white)
// and the line cases replayed on them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "tools/problems/problem.h"

namespace problems_test {

inline std::vector<problems::SetupStone> diagram(std::initializer_list<const char*> rows) {
    std::vector<problems::SetupStone> stones;
    int row = 0;
    for (const char* line : rows) {
        for (int col = 0; line[col]; ++col) {
            if (line[col] == 'X') stones.push_back({{row, col}, Colour::Black});
            if (line[col] == 'O') stones.push_back({{row, col}, Colour::White});
        }
        ++row;
    }
    return stones;
}

inline problems::Move black(int row, int col) { return {{row, col}, Colour::Black}; }
inline problems::Move white(int row, int col) { return {{row, col}, Colour::White}; }

// A line replayed on a position and the fault it must give (none: it replays cleanly).
struct LineCase {
    const char* name;
    std::vector<problems::SetupStone> setup;
    std::vector<problems::Move> moves;
    std::optional<std::string> fault;
};

}  // namespace problems_test
