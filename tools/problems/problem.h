// The typed form of one problem: what the builder makes from SGF and the checker reads back
// from the document's field texts.
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "board/stone.h"
#include "tools/problems/board_view.h"

namespace problems {

// Setup stones may carry a triangle (semo) or circle (round) marker; played stones are plain.
struct SetupStone {
    Point at;
    Colour colour;
    StoneKind kind = StoneKind::Plain;
};

struct Move {
    Point at;
    Colour colour;
    friend bool operator==(const Move&, const Move&) = default;
};

// A letter mark 'a'..'e' drawn on a point.
struct Mark {
    Point at;
    char letter;
};

// A mark shown when move `moveNumber` (from 1) of a line, played at `movePoint`, is reached.
// An empty message means the entry brings none of its own.
struct MoveMark {
    Mark mark;
    Point movePoint;
    int moveNumber;
    std::vector<std::string> message;
};

// Result codes of a line: right, half right, reference diagram; anything else is wrong.
enum : int { kWrong = 0, kRight = 1, kHalf = 2, kReference = 3 };

struct AnswerLine {
    std::vector<Move> moves;
    int code = kWrong;
    bool show = false;
    std::vector<MoveMark> marks;
};

struct Problem {
    int questionIdx = 0;
    int level = 0;
    Colour toPlay = Colour::Black;
    bool live = true;  // the side to play must live; otherwise it must kill
    std::string subject;
    std::vector<std::string> content;
    std::string vod;
    BoardView view;
    std::vector<SetupStone> setup;
    std::vector<Mark> marks;
    std::vector<AnswerLine> lines;
};

// Every point the shown window must hold: setup stones, marks and moves with their marks.
std::vector<Point> pointsToShow(const Problem& problem);

}  // namespace problems
