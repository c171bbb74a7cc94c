// Point and member keys are made once for the whole board: the scan asks for them at every
// point, several times per move.
#include "board/board_texts.h"

#include "board/board_geometry.h"
#include "catalogue/text.h"

#include <array>

namespace {

// Turns points and stones into the underscore-joined texts of the board and reads such texts back.
// The builders fill one set of tables on first use, and point_key and member_key then hand out
// references into it without making a string. The readers return nothing for a text with too few
// fields. text_point does not check the range, while read_mark_entry and read_named_stone do, so a
// caller must test on_board before it indexes a grid with a point from text_point.
constexpr int kRows = 20;  // -1 to 18

struct KeyTables {
    std::array<std::array<std::string, 19>, kRows> points;
    // [colour 0 black, 1 white][kind][row][column]
    std::array<std::array<std::array<std::array<std::string, 19>, 19>, 3>, 2> members;

    KeyTables() {
        // Row r is stored at index r + 1: row -1 at 0 and row 18 at 19, which fills kRows.
        for (int r = -1; r <= 18; ++r)
            for (int c = 0; c <= 18; ++c) points[r + 1][c] = point_text({r, c});
        for (Colour colour : {Colour::Black, Colour::White})
            for (StoneKind kind : kStoneKinds)
                for (int r = 0; r <= 18; ++r)
                    for (int c = 0; c <= 18; ++c)
                        members[colour_index(colour)][static_cast<int>(kind)][r][c] =
                            stone_text({r, c}, {colour, kind});
    }
};

const KeyTables& tables() {
    // Built on the first call and never changed, so references into it stay valid while the
    // program runs.
    static const KeyTables t;
    return t;
}

}  // namespace

std::string point_text(Point p) { return std::to_string(p.row) + "_" + std::to_string(p.column); }

std::string stone_text(Point p, Stone stone) {
    std::string text = point_text(p) + "_";
    // A plain stone gets no kind word, so its third field is the colour; read_named_stone relies
    // on this.
    if (stone.kind != StoneKind::Plain) text += std::string(marked_kind_word(stone.kind)) + "_";
    return text + std::string(colour_word(stone.colour));
}

// Nothing checks the index: the row must be -1 to 18 here but 0 to 18 in member_key, the column 0
// to 18 in both.
const std::string& point_key(Point p) { return tables().points[p.row + 1][p.column]; }

const std::string& member_key(Colour colour, StoneKind kind, Point p) {
    return tables().members[colour_index(colour)][static_cast<int>(kind)][p.row][p.column];
}

std::string_view colour_word(Colour colour) { return colour == Colour::Black ? "black" : "white"; }

std::optional<Colour> colour_named(std::string_view word) {
    for (Colour colour : {Colour::Black, Colour::White})
        if (word == colour_word(colour)) return colour;
    return std::nullopt;
}

std::string_view marked_kind_word(StoneKind kind) {
    static constexpr std::string_view words[] = {"", "semo", "round"};
    return words[static_cast<int>(kind)];
}

std::optional<StoneKind> marked_kind_named(std::string_view word) {
    for (StoneKind kind : {StoneKind::Semo, StoneKind::Round})
        if (word == marked_kind_word(kind)) return kind;
    return std::nullopt;
}

std::optional<Point> text_point(const std::string& text) {
    // The first two fields as the shared split gives them (a trailing "_" starts no field),
    // without making the others: this runs for every member of every group several times a move.
    const std::size_t first = text.find('_');
    if (first == std::string::npos || first + 1 == text.size()) return std::nullopt;
    const std::size_t second = text.find('_', first + 1);
    // In "3_15_white" the underscores are at 1 and 4, so the length is 2 and the column reads 15;
    // without a second underscore the rest of the text is taken.
    const std::size_t length = second == std::string::npos ? std::string::npos : second - first - 1;
    return Point{leadingInt(text.substr(0, first)), leadingInt(text.substr(first + 1, length))};
}

std::optional<MarkEntry> read_mark_entry(const std::string& entry) {
    const std::vector<std::string> fields = split(entry, '_');
    if (fields.size() < 4) return std::nullopt;
    const Point p{leadingInt(fields[0]), leadingInt(fields[1])};
    if (!on_board(p)) return std::nullopt;
    return MarkEntry{p, fields[3]};
}

std::optional<NamedStone> read_named_stone(const std::string& item) {
    const std::vector<std::string> fields = split(item, '_');
    if (fields.size() < 3) return std::nullopt;
    const Point p{leadingInt(fields[0]), leadingInt(fields[1])};
    if (!on_board(p)) return std::nullopt;
    const std::string& kind = fields[2];
    // The colour is tried first; a marked stone fails here and needs a fourth field for its
    // colour.
    if (const auto colour = colour_named(kind)) return NamedStone{p, *colour, StoneKind::Plain};
    const auto marked = marked_kind_named(kind);
    if (!marked || fields.size() < 4) return std::nullopt;
    if (const auto colour = colour_named(fields[3])) return NamedStone{p, *colour, *marked};
    return std::nullopt;
}
