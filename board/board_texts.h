// The board's texts, built and read in one place: point keys ("3_15"), member keys of stones in
// groups ("3_15_semo_white") and the point at the start of any board text.
#pragma once

#include "board/stone.h"

#include <optional>
#include <string>
#include <string_view>

// "row_column" of any point.
std::string point_text(Point p);
// The text of a stone on `p`: point text + "_white", "_semo_white", "_round_white" (or black), as
// member keys, capture records, QuestionData entries and (plain) answer-line moves write it.
std::string stone_text(Point p, Stone stone);

// The same texts made once, for the scan: point keys for rows -1 (the line above the board, as
// the scan's above-keys need) to 18, member keys for the points of the board.
const std::string& point_key(Point p);
const std::string& member_key(Colour colour, StoneKind kind, Point p);

// "black" or "white".
std::string_view colour_word(Colour colour);
// The word of a marked kind in stone texts: "semo" or "round" (a plain stone has none).
std::string_view marked_kind_word(StoneKind kind);
// The marked kind of exactly "semo" or "round"; nothing for any other text.
std::optional<StoneKind> marked_kind_named(std::string_view word);
// The colour of exactly "black" or "white"; nothing for any other text.
std::optional<Colour> colour_named(std::string_view word);
// The colour of a colour word as the board reads it: every text but "white" is black (every
// other first colour, and every other token colour).
inline Colour colour_of_word(std::string_view word) { return colour_named(word).value_or(Colour::Black); }

// Row and column from the first two "_"-fields of a board text, each read as a leading decimal
// number (a field without digits reads 0); nothing when the text has fewer than two fields.
std::optional<Point> text_point(const std::string& text);

// A PyosikData entry within its limits: four fields, row and column 0 to 18.
struct MarkEntry {
    Point point;
    std::string letter;
};
std::optional<MarkEntry> read_mark_entry(const std::string& entry);

// A stone named by a member key, a capture record item or a QuestionData entry: row_column_white,
// row_column_black, row_column_semo_COLOUR or row_column_round_COLOUR, on the board (further
// fields are not read). Nothing for any other text.
struct NamedStone {
    Point point;
    Colour colour;
    StoneKind kind;
};
std::optional<NamedStone> read_named_stone(const std::string& item);
