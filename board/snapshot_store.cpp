// The compact snapshot store and the cell texts derived from it.
#include "board/snapshot_store.h"

#include "catalogue/text.h"

#include <algorithm>

namespace {

// Each snapshot's cells lie one after another in two parallel vectors, kinds and numbers, with a
// count of its filled cells beside them. Writes go through the second setCell or clear, which keep
// the three in step, so isEmpty and firstEmpty answer from the counts without reading a cell.
// Texts are built and parsed only at the edge, with these words indexed by CellKind value.
constexpr const char* kKindWords[] = {"", "black", "blacksemo", "blackround", "white", "whitesemo", "whiteround"};

}  // namespace

SnapshotStore::SnapshotStore()
    : kinds_(static_cast<std::size_t>(kCount) * kCells, CellKind::Empty),
      numbers_(static_cast<std::size_t>(kCount) * kCells, 0) {}

SnapshotStore::~SnapshotStore() = default;

bool SnapshotStore::valid(int index, int row, int column) {
    return index >= 0 && index < kCount && on_board({row, column});
}

// A black plain stone numbered 7 at (3, 4) reads as "3_4_black_7".
std::string SnapshotStore::cell(int index, int row, int column) const {
    const CellKind k = kind(index, row, column);
    if (k == CellKind::Empty) return {};
    return std::to_string(row) + "_" + std::to_string(column) + "_" + kKindWords[static_cast<int>(k)] + "_" +
           std::to_string(numbers_[at(index, row, column)]);
}

void SnapshotStore::setCell(int index, int row, int column, const std::string& text) {
    const std::vector<std::string> fields = split(text, '_');
    CellKind k = CellKind::Empty;
    if (fields.size() >= 4)
        for (int i = 1; i < 7; ++i)
            if (fields[2] == kKindWords[i]) k = static_cast<CellKind>(i);
    // The position inside the text is ignored; the arguments decide the cell. A kind other than
    // Empty implies at least four fields, so fields[3] exists when it is read.
    setCell(index, row, column, k, k == CellKind::Empty ? 0 : leadingInt(fields[3]));
}

void SnapshotStore::setCell(int index, int row, int column, CellKind kind, int number) {
    if (!valid(index, row, column)) return;
    const std::size_t i = at(index, row, column);
    // Adds 1 when an empty cell is filled, -1 when a filled one is emptied and 0 when a stone
    // replaces a stone. It must run before kinds_[i] is overwritten, as it compares with the old
    // kind.
    filled_[index] += static_cast<std::int16_t>((kind != CellKind::Empty) - (kinds_[i] != CellKind::Empty));
    kinds_[i] = kind;
    numbers_[i] = kind == CellKind::Empty ? 0 : number;
}

CellKind SnapshotStore::kind(int index, int row, int column) const {
    return valid(index, row, column) ? kinds_[at(index, row, column)] : CellKind::Empty;
}

int SnapshotStore::number(int index, int row, int column) const {
    return valid(index, row, column) ? numbers_[at(index, row, column)] : 0;
}

bool SnapshotStore::isEmpty(int index) const { return index < 0 || index >= kCount || filled_[index] == 0; }

void SnapshotStore::clear(int index) {
    if (index < 0 || index >= kCount || filled_[index] == 0) return;
    const std::size_t first = at(index, 0, 0);
    std::fill(kinds_.begin() + first, kinds_.begin() + first + kCells, CellKind::Empty);
    std::fill(numbers_.begin() + first, numbers_.begin() + first + kCells, 0);
    filled_[index] = 0;
}

// Finds the first gap, not the end of the data: with 0, 1 and 3 filled it returns 2.
int SnapshotStore::firstEmpty() const {
    for (int i = 0; i < kCount; ++i)
        if (filled_[i] == 0) return i;
    return kCount;
}
