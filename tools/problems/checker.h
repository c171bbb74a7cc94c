// The structural check of problems and of a whole document: formats, window and visibility,
// codes, flags and mark sets against the lines, and the replay of every line by standard rules
// and through the game's own solve scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/problems/record.h"

namespace problems {

// The faults of one problem, each a line of text without the problem's name.
std::vector<std::string> checkProblem(const ProblemRecord& record);

// The faults of a document: its structure, then every problem's (prefixed with its number),
// then numbers that repeat or are out of order.
std::vector<std::string> checkDocument(std::string_view bytes);

}  // namespace problems
