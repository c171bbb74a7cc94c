// The board view of the solve scene (frame, clipping areas, board picture placed by size and
// corner, x-stones, the per-point sprite grids) and the problem's starting position on it.
#include "board/board_geometry.h"
#include "board/board_queries.h"
#include "board/board_texts.h"
#include "board/mark_grids.h"
#include "catalogue/draw_depths.h"
#include "engine/message_box.h"
#include "engine/scene_runner.h"

#include <exception>

namespace {

// Builds the node tree of the board and the per-point sprites whose visibility is the board state,
// then shows the starting stones and marks. create_board has to run before set_question, because
// it fills the grids that set_question indexes, and it reads location, which must be set by then.
// Stones, marks and x-stones are children of the board picture, so scaling or moving the picture
// carries them along, and their positions are in the picture's own coordinates.
engine::Sprite* point_sprite(engine::Sprite* board, const char* file, engine::Vec2 at, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(scale);
    // Hidden at first, because a visible stone sprite means an occupied point to the rules.
    sprite->setVisible(false);
    sprite->setTag(-1);
    board->addChild(sprite, 0);
    return sprite;
}

// Not hidden like the point sprites: its parked position keeps it out of view until take_back puts
// it on the refused point.
engine::Sprite* x_stone(engine::Sprite* board, const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setOpacity(60);
    sprite->setScale(kStoneScale);
    sprite->setPosition(2000, 300);  // parked outside the visible corner
    board->addChild(sprite);
    return sprite;
}

}  // namespace

void Solve::create_board(const std::string& boardSize) {
    badukpan_sprite = engine::Sprite::create("badukpan.png");

    const engine::Size window = engine::SceneRunner::instance().visibleSize();
    board_frame = engine::Sprite::create("matchopp_solve.png");
    board_frame->setPosition(window.width / 2, window.height / 2);
    board_frame->setGlobalZOrder(kCardDepth);
    board_frame->setOpacity(0);
    addChild(board_frame);

    engine::Sprite* mask = engine::Sprite::create("solve_mask.png");
    mask->setPosition(-10, 0);
    board_clip_inner = engine::ClippingNode::create(mask);
    board_clip_inner->setInverted(false);
    board_clip_inner->setAlphaThreshold(0);
    board_clip_inner->addChild(badukpan_sprite);

    board_clip_outer = engine::ClippingNode::create(board_clip_inner);
    board_clip_outer->addChild(board_clip_inner);
    board_clip_outer->setGlobalZOrder(kBoardClipDepth);
    // The centre is given in design coordinates but a child is placed relative to its parent, so
    // it is converted through the frame, whose position must be set before this.
    board_clip_outer->setPosition(board_frame->convertToNodeSpace(kBoardAreaCentre));
    board_frame->addChild(board_clip_outer);

    // Size "M" in corner "RT" gives scale 1.15 and offset (-180, -180); an unknown size such as
    // "m" falls back to X, with scale 0.9 and offset (-90, -85).
    const BoardPlacement placement = board_placement(board_size_of(boardSize), corner_of(location));
    badukpan_sprite->setScale(static_cast<float>(placement.scale));
    badukpan_sprite->setPosition(static_cast<float>(placement.x), static_cast<float>(placement.y));

    white_x_stone = x_stone(badukpan_sprite, "white_x_stone.png");
    black_x_stone = x_stone(badukpan_sprite, "black_x_stone.png");

    // Per point in this order, so that later sprites draw above earlier ones.
    const std::pair<Grid*, const char*> layers[] = {
        {&black_stone_grid, "black_stone.png"},
        {&black_semo_grid, "black_semo_stone.png"},
        {&black_round_grid, "black_round_stone.png"},
        {&black_last_grid, "black_last_stone.png"},
        {&white_stone_grid, "white_stone.png"},
        {&white_semo_grid, "white_semo_stone.png"},
        {&white_round_grid, "white_round_stone.png"},
        {&white_last_grid, "white_last_stone.png"},
        {&pyosik_a_grid, "A_pyosik.png"},
        {&pyosik_b_grid, "B_pyosik.png"},
        {&pyosik_c_grid, "C_pyosik.png"},
        {&pyosik_d_grid, "D_pyosik.png"},
        {&pyosik_e_grid, "E_pyosik.png"},
    };
    for (const Point p : kBoardPoints) {
        // Row 3, column 15 lies at x = 25 + 37.1 * 15 = 581.5 and y = 696 - 37.1 * 3 = 584.7.
        const engine::Vec2 at = point_position(p);
        for (const auto& [grid, file] : layers)
            (*grid)[p.row][p.column] = point_sprite(badukpan_sprite, file, at, kStoneScale);
        // Made after the layers, so it draws above the stones of its point, and at full size
        // rather than the stone scale.
        cross_grid[p.row][p.column] = point_sprite(badukpan_sprite, "cross.png", at, 1);
    }
    // Point names in the margin, above the stones so that an edge stone does not hide them.
    engine::Sprite* coordinates = engine::Sprite::create("board_coordinates.png");
    const engine::Size board = badukpan_sprite->getContentSize();
    // Half the content size is the picture's middle in its own coordinates, whatever scale was set
    // above.
    coordinates->setPosition(board.width / 2, board.height / 2);
    badukpan_sprite->addChild(coordinates);
}

void Solve::set_question() {
    try {
        // A QuestionData entry names a stone as a capture record does.
        for (const std::string& entry : question_data) {
            const auto stone = read_named_stone(entry);
            // An entry that names no stone on the board is skipped and the others are still
            // placed.
            if (!stone) continue;
            engine::Sprite* sprite =
                stone_grid(*this, stone->colour, stone->kind)[stone->point.row][stone->point.column];
            // Sprites are only switched on here, so a repeated entry changes nothing and stones
            // left from an earlier position would stay.
            sprite->setVisible(true);
            sprite->setTag(-1);
        }
        const auto marks = mark_grids(*this);
        for (const std::string& entry : pyosik_data) {
            const auto mark = read_mark_entry(entry);
            // Only a single lower-case letter passes: an empty text, "A" or "ab" is skipped, which
            // keeps the index below within 0 to 4.
            if (!mark || mark->letter.size() != 1 || mark->letter[0] < 'a' || mark->letter[0] > 'e') continue;
            // The letter picks the grid by its distance from 'a', so 'c' takes index 2; mark_grids
            // must keep the order a to e.
            engine::Sprite* sprite = (*marks[mark->letter[0] - 'a'])[mark->point.row][mark->point.column];
            sprite->setVisible(true);
            sprite->setTag(-1);
        }
    } catch (const std::exception& e) { engine::showMessageBox(e.what(), "set_question()"); }
}
