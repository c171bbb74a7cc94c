// Snapshots of free placement: recording the board window, drawing a snapshot back, finding the
// end of the stored sequence and stepping through it.
#include "board/board_geometry.h"
#include "board/board_queries.h"
#include "catalogue/button_tags.h"
#include "solve/message_panel.h"
#include "solve/scene_steps.h"

namespace {

bool in_store(int index) { return index >= 0 && index < SnapshotStore::kCount; }

}  // namespace

void Solve::take_picture() {
    if (!in_store(move_number)) return;
    const BoardWindow w = board_window(corner_of(location));
    for (int r = w.firstRow; r <= w.lastRow; ++r)
        for (int c = w.firstColumn; c <= w.lastColumn; ++c) {
            const std::optional<Stone> stone = stone_at(*this, {r, c});
            // The number is that of the plain stone of the colour, whichever kind stands there.
            const int number = stone ? stone_grid(*this, stone->colour)[r][c]->getTag() : 0;
            snapshots.setCell(move_number, r, c, stone ? cell_kind(*stone) : CellKind::Empty, number);
        }
    // A stone placed after stepping back drops the positions that followed.
    const int end = get_last_array_index();
    for (int i = move_number + 1; i <= end && i < SnapshotStore::kCount; ++i) snapshots.clear(i);
}

void Solve::set_picture(int k) {
    if (!in_store(k)) return;
    const BoardWindow w = board_window(corner_of(location));
    for (int r = w.clearFirstRow; r <= 18; ++r)
        for (int c = w.clearFirstColumn; c <= 18; ++c) {
            for (Colour colour : {Colour::Black, Colour::White}) {
                for (StoneKind kind : kStoneKinds) stone_grid(*this, colour, kind)[r][c]->setVisible(false);
                last_grid(*this, colour)[r][c]->setVisible(false);
            }
            // Numbers go; a stone numbered again below keeps its label for numbering to reuse.
            const CellKind kind = w.contains({r, c}) ? snapshots.kind(k, r, c) : CellKind::Empty;
            const bool renumbered = snapshots.number(k, r, c) >= 1;
            if (kind != CellKind::Black || !renumbered) black_stone_grid[r][c]->removeAllChildren();
            if (kind != CellKind::White || !renumbered) white_stone_grid[r][c]->removeAllChildren();
        }
    for (int r = w.firstRow; r <= w.lastRow; ++r)
        for (int c = w.firstColumn; c <= w.lastColumn; ++c) {
            const CellKind kind = snapshots.kind(k, r, c);
            if (kind == CellKind::Empty) continue;
            const Stone stone = cell_stone(kind);
            engine::Sprite* sprite = stone_grid(*this, stone.colour, stone.kind)[r][c];
            sprite->setVisible(true);
            if (stone.kind != StoneKind::Plain) continue;
            const int number = snapshots.number(k, r, c);
            numbering(r, c, number, colour_code(stone.colour));
            // numbering leaves the tag of an unnumbered stone alone; a setup stone redrawn where a
            // numbered stone of a dropped branch once stood must not carry that stone's number
            // into the next snapshot.
            if (number < 1) sprite->setTag(number);
        }
}

int Solve::get_last_array_index() { return snapshots.firstEmpty(); }

int Solve::history_action(int action) {
    switch (action) {
    case kStepBackTag:
        if (move_number <= 0) return 0;
        --move_number;
        break;
    case kStepForwardTag:
        // Also stops where the stored sequence ends early (a window without stones).
        if (move_number >= get_last_array_index() - 1) return 0;
        ++move_number;
        break;
    case kFirstMoveTag:
        move_number = 0;
        set_picture(0);
        color_to_play = first_color;
        return 1;
    case kLastMoveTag:
        // An empty snapshot 0 leaves nothing stored: the end is the start.
        move_number = std::max(0, get_last_array_index() - 1);
        set_picture(move_number);
        color_to_play = colour_code(colour_after(colour_of_code(first_color), move_number));
        return 1;
    default:
        return 1;
    }
    set_picture(move_number);
    pass_turn(*this);
    if (set_chamjo_pyosik_data(move_number)) open_message_panel(*this, 0.1f);
    return 1;
}
