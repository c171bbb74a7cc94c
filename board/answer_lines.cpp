// Matching an answer line against the moves of the attempt.
#include "board/answer_lines.h"

#include "board/board_texts.h"

#include <algorithm>

// Tokens are compared as whole texts, so the right point in the wrong colour still fails; the size
// test comes first because it keeps both tokens[k] and std::equal within the line.
bool line_follows_attempt(const Solve& s, const std::vector<std::string>& tokens) {
    if (s.line_move_count < 0) return false;
    const std::size_t k = static_cast<std::size_t>(s.line_move_count);
    if (tokens.size() <= k) return false;
    const auto p = text_point(tokens[k]);
    if (!p || p->row != s.touched_row || p->column != s.touched_col) return false;
    return s.played_moves.size() == k + 1 && std::equal(s.played_moves.begin(), s.played_moves.end(), tokens.begin());
}
