// A headless solve scene opened as the list opens one (hand-over of a small selection), with
// the engine's recording sound, a memory store and a fixed clock; taps reach it through the
// scene runner like a finger's.
#pragma once

#include "solve/solve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace solve_test {

struct Problem {
    std::string idx = "1";
    // Starting position, row 0 first: X black, O white. A stone inside the board window keeps
    // snapshot 0 stored, as every real problem does.
    std::vector<std::string> diagram = {".....O"};
    std::string pyosik;
    std::string ord = "black";
    std::string ord_result = "1";
    std::string subject = "Corner";
    std::string content;
    std::string vod;
    std::string location = "LT";
    std::string size = "S";
    std::string answers;
    std::string results;
    std::string show;
    std::string marks;
};

// Fresh engine state: recording sound and events, an empty memory store with both sound
// switches on, the clock at `seconds`, no message box, shared state back to its start.
void reset_engine(std::int64_t seconds = 1000);

// Hands problem `index` of `selection` over and shows the new scene at once.
std::shared_ptr<Solve> open(const std::vector<Problem>& selection, std::size_t index = 0);

// Game time in frames of 1/60 s.
void advance(float seconds);

// A touch that begins at `at` (design points) and ends a frame later.
void tap(float x, float y);
// Taps the centre of board point (row, column).
void play(const Solve& s, int row, int column);
// Taps the pressable button `tag`; fails the test when there is none.
void press(const Solve& s, int tag);

// The running scene, when it is a solve scene.
Solve* running();

// Events since the last call: "effect FILE", "log TEXT", "message TITLE|TEXT", "host MSG", ...
std::vector<std::string> events();

// The board's rows from row 0, cut to `rows` x `columns`: '.' empty, 'X' black, 'O' white.
std::vector<std::string> board(const Solve& s, int rows = 6, int columns = 6);
// Marks A to E as letters, '.' elsewhere.
std::vector<std::string> marks(const Solve& s, int rows = 6, int columns = 6);

// "panels" of the driver's state: the visible ones of success, half, fail, retry, msg.
std::string panels(const Solve& s);

// The tags a tap could reach, ascending, joined with ",".
std::string buttons(const Solve& s);

}  // namespace solve_test
