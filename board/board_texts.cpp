// Point and member keys are made once for the whole board: the scan asks for them at every
// point, several times per move.
#include "board/board_texts.h"

#include "board/board_geometry.h"
#include "catalogue/text.h"

#include <array>

namespace {

constexpr int kRows = 20;  // -1 to 18

struct KeyTables {
    std::array<std::array<std::string, 19>, kRows> points;
    // [colour 0 black, 1 white][kind][row][column]
    std::array<std::array<std::array<std::array<std::string, 19>, 19>, 3>, 2> members;

    KeyTables() {
        static const char* const suffixes[2][3] = {{"_black", "_semo_black", "_round_black"},
                                                   {"_white", "_semo_white", "_round_white"}};
        for (int r = -1; r <= 18; ++r)
            for (int c = 0; c <= 18; ++c) points[r + 1][c] = std::to_string(r) + "_" + std::to_string(c);
        for (int colour = 0; colour < 2; ++colour)
            for (int kind = 0; kind < 3; ++kind)
                for (int r = 0; r <= 18; ++r)
                    for (int c = 0; c <= 18; ++c)
                        members[colour][kind][r][c] = points[r + 1][c] + suffixes[colour][kind];
    }
};

const KeyTables& tables() {
    static const KeyTables t;
    return t;
}

}  // namespace

const std::string& point_key(int row, int column) { return tables().points[row + 1][column]; }

const std::string& member_key(int colour, StoneKind kind, int row, int column) {
    return tables().members[colour == 1 ? 0 : 1][static_cast<int>(kind)][row][column];
}

std::optional<Point> text_point(const std::string& text) {
    // The first two fields as the shared split gives them (a trailing "_" starts no field),
    // without making the others: this runs for every member of every group several times a move.
    const std::size_t first = text.find('_');
    if (first == std::string::npos || first + 1 == text.size()) return std::nullopt;
    const std::size_t second = text.find('_', first + 1);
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
    if (kind == "white") return NamedStone{p, 2, StoneKind::Plain};
    if (kind == "black") return NamedStone{p, 1, StoneKind::Plain};
    if ((kind != "semo" && kind != "round") || fields.size() < 4) return std::nullopt;
    const StoneKind k = kind == "semo" ? StoneKind::Semo : StoneKind::Round;
    if (fields[3] == "white") return NamedStone{p, 2, k};
    if (fields[3] == "black") return NamedStone{p, 1, k};
    return std::nullopt;
}
