// The snapshot store of free placement: 500 positions of 19 x 19 cell texts ("r_c_kind_number"
// or empty). Owned by the board; this declaration is the interface the solve scene uses.
#pragma once

#include <string>

class SnapshotStore {
public:
    static constexpr int kCount = 500;
    SnapshotStore();
    ~SnapshotStore();
    // The cell text of snapshot `index` at (row, column).
    std::string cell(int index, int row, int column) const;
    void setCell(int index, int row, int column, const std::string& text);
    bool isEmpty(int index) const;  // all 361 cells empty
    void clear(int index);
};
