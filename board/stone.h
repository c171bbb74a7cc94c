// The board's small vocabulary, shared by the game and the problem tools: a point of the 19 x 19
// board, a stone's colour and a stone's kind.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

inline constexpr int kBoardLines = 19;

// Rows count down from the top line (0) and columns right from the left line (0).
struct Point {
    int row = 0;
    int column = 0;
    friend constexpr auto operator<=>(const Point&, const Point&) = default;
};

// Every point of the board, row by row.
inline constexpr std::array<Point, kBoardLines* kBoardLines> kBoardPoints = [] {
    std::array<Point, kBoardLines * kBoardLines> points{};
    for (int i = 0; i < kBoardLines * kBoardLines; ++i) points[i] = {i / kBoardLines, i % kBoardLines};
    return points;
}();

constexpr bool on_board(Point p) {
    return p.row >= 0 && p.row < kBoardLines && p.column >= 0 && p.column < kBoardLines;
}

// The four points next to `p`: up, down, left, right; some may lie off the board.
constexpr std::array<Point, 4> neighbours(Point p) {
    return {{{p.row - 1, p.column}, {p.row + 1, p.column}, {p.row, p.column - 1}, {p.row, p.column + 1}}};
}

// The values are the colour codes that stored fields and the driver use.
enum class Colour : std::int32_t { Black = 1, White = 2 };

constexpr Colour opponent(Colour c) { return c == Colour::Black ? Colour::White : Colour::Black; }
// Whose turn it is after `moves` moves (alternating) from `first`'s.
constexpr Colour colour_after(Colour first, int moves) { return moves % 2 == 0 ? first : opponent(first); }
// The place of a colour in tables by colour: black first.
constexpr int colour_index(Colour c) { return c == Colour::Black ? 0 : 1; }

// A colour code as a colour: 2 is white, every other code reads as black (as every colour word
// but "white" does).
constexpr Colour colour_of_code(std::int32_t code) { return code == 2 ? Colour::White : Colour::Black; }
constexpr std::int32_t colour_code(Colour c) { return static_cast<std::int32_t>(c); }

// A stone is plain or carries a triangle (semo) or a circle (round); in this order every rule
// tests the kinds, and the kind indexes its colour's grids.
enum class StoneKind { Plain = 0, Semo = 1, Round = 2 };
inline constexpr StoneKind kStoneKinds[] = {StoneKind::Plain, StoneKind::Semo, StoneKind::Round};

struct Stone {
    Colour colour;
    StoneKind kind;
    friend constexpr bool operator==(const Stone&, const Stone&) = default;
};
