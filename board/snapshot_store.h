// The snapshot store of free placement: 500 positions of 19 x 19 cells. A cell holds a stone
// kind and the number of the plain stone of its colour; its text ("r_c_kind_number", or empty)
// is derived from that, so the store stays small and cheap to build.
#pragma once

#include "board/stone.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Empty, then the stones by colour and kind in the order in which a cell is read from the board.
enum class CellKind : std::uint8_t { Empty, Black, BlackSemo, BlackRound, White, WhiteSemo, WhiteRound };

constexpr CellKind cell_kind(Stone stone) {
    return static_cast<CellKind>(1 + 3 * colour_index(stone.colour) + static_cast<int>(stone.kind));
}
// The stone of a cell that is not empty.
constexpr Stone cell_stone(CellKind kind) {
    const int k = static_cast<int>(kind) - 1;
    return {k < 3 ? Colour::Black : Colour::White, static_cast<StoneKind>(k % 3)};
}

class SnapshotStore {
public:
    static constexpr int kCount = 500;
    SnapshotStore();
    ~SnapshotStore();

    // Indices outside 0..499 or points off the board read as empty cells and are never written.
    // The cell text of snapshot `index` at (row, column).
    std::string cell(int index, int row, int column) const;
    // Stores a cell text as take_picture writes it; any other text leaves the cell empty.
    void setCell(int index, int row, int column, const std::string& text);
    void setCell(int index, int row, int column, CellKind kind, int number);
    CellKind kind(int index, int row, int column) const;
    int number(int index, int row, int column) const;

    bool isEmpty(int index) const;  // all 361 cells empty
    void clear(int index);
    // The first empty snapshot, or kCount when none is.
    int firstEmpty() const;

private:
    static constexpr int kCells = kBoardLines * kBoardLines;
    static bool valid(int index, int row, int column);
    static std::size_t at(int index, int row, int column) {
        return static_cast<std::size_t>(index) * kCells + row * kBoardLines + column;
    }

    std::vector<CellKind> kinds_;
    std::vector<std::int32_t> numbers_;
    std::array<std::int16_t, kCount> filled_{};  // non-empty cells per snapshot
};
