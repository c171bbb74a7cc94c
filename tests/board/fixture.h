// A solve scene with only what the board needs, running headless in the scene runner, and board
// diagrams: one line per row from row 0, "." empty, X/O plain, B/W semo, b/w round stones.
#pragma once

#include "solve/solve.h"

#include <memory>
#include <string>
#include <vector>

namespace board_test {

struct Problem {
    std::vector<std::string> diagram;  // the starting position
    std::string location = "LT";
    std::string size = "S";
    int first_color = 1;
    std::string pyosik;  // PyosikData text
    std::string answers;  // AnswerData text
    std::string results;  // JungdapYN text
};

// Creates the scene from the problem, handed over through the shared state, and runs it.
std::shared_ptr<Solve> open(const Problem& problem);

// QuestionData entries of a diagram.
std::string question_text(const std::vector<std::string>& diagram);

// The board as `print board` shows it, cut to the diagram's rows and columns when given.
std::vector<std::string> board(const Solve& s, int rows = 19, int columns = 19);

// Advances game time in frames of 1/60 s.
void advance(float seconds);

// The driver events since the last call (messages, effects, logs); judging shows as its log
// line, such as "log right answer!!".
std::vector<std::string> events();

}  // namespace board_test
