// The board's texts, built and read in one place: point keys ("3_15"), member keys of stones in
// groups ("3_15_semo_white") and the point at the start of any board text.
#pragma once

#include "board/stone.h"

#include <optional>
#include <string>

// "row_column"; rows from -1 (the line above the board, as the scan's above-keys need) to 18.
const std::string& point_key(int row, int column);

// The member key of a stone: point key + "_white", "_semo_white", "_round_white" (or black).
// colour 1 black, else white.
const std::string& member_key(int colour, StoneKind kind, int row, int column);

// The colour code of a colour word: 2 for exactly "white", 1 for any other text (the board reads
// every other first colour, and every other token colour, as black).
inline int colour_of_word(const std::string& word) { return word == "white" ? 2 : 1; }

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
    int colour;  // 1 black, 2 white
    StoneKind kind;
};
std::optional<NamedStone> read_named_stone(const std::string& item);
