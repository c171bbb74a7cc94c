// The marks and the message that an answer line attaches to its moves (one mark set per line,
// entries "row_col_x_letter;row_col;number;message"), read without a scene.
#pragma once

#include "board/board_texts.h"

#include <optional>
#include <string>
#include <vector>

struct AnswerMark {
    Point point;
    int letter;  // 0 to 4 for A to E
};

struct MarkScan {
    std::vector<AnswerMark> marks;  // of the entries that apply, letters "a" to "e" only
    std::string message;  // the last message of the set that is not "msg"
};

// Scans `set` for the move numbered `number`; with `point` given an entry applies only when it
// names that point as well. Entries of the wrong shape, or whose mark lies off the board, are
// skipped as if absent.
MarkScan scan_mark_set(const std::string& set, int number, std::optional<Point> point);
