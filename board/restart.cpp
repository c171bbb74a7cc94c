// Putting the problem back to its start without leaving the scene: the full restart behind the
// reload and end buttons, and the quieter reset after a false or half answer.
#include "app/data_singleton.h"
#include "board/board_queries.h"
#include "board/board_texts.h"
#include "board/mark_grids.h"
#include "solve/message_panel.h"
#include "solve/scene_steps.h"

namespace {

void hide_marks(Solve& s) {
    for (Solve::Grid* grid : mark_grids(s)) hide_grid(*grid);
}

}  // namespace

void hide_grid(Solve::Grid& grid) {
    for (auto& row : grid)
        for (engine::Sprite* sprite : row) sprite->setVisible(false);
}

void hide_stones(Solve& s) {
    for (Solve::Grid* grid : {&s.black_stone_grid, &s.white_stone_grid, &s.black_last_grid, &s.white_last_grid})
        hide_grid(*grid);
}

void Solve::chogihwa() {
    attempt_over = 0;
    move_number = 0;
    set_picture(0);
    hide_x_stones(*this);
    hide_marks(*this);
    empty_message_panel(*this);
    put_message_panel_away(*this);
    next_btn->setVisible(false);
    free_play = 0;
    played_moves.clear();
    show_history_buttons(*this, false);
    line_move_count = 0;
    color_to_play = first_color;
}

void Solve::resetQuestion() {
    line_move_count = 0;
    played_moves.clear();
    first_color = color_to_play = colour_code(colour_of_word(DataSingleton::getInstance()->cur_QuestionOrd));
    hide_stones(*this);
    hide_marks(*this);
    empty_message_panel(*this);
    set_question();
    for (engine::Sprite* panel : {fail_panel, half_panel}) {
        panel->setPosition(parked_panel_position(visible_size));
        panel->setVisible(false);
    }
    hide_x_stones(*this);
    touchDispatch().setEnabled(true);
}
