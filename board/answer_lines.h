// The rule by which an answer line follows the attempt so far, shared by the end-of-line test
// and the program's reply.
#pragma once

#include "solve/solve.h"

#include <string>
#include <vector>

// With k = line_move_count: the line has a token k naming the touched point, and its tokens
// 0 to k are, as whole texts, exactly the played moves.
bool line_follows_attempt(const Solve& s, const std::vector<std::string>& tokens);
