// The program's reply from the answer lines: a random one of the lines that follow the attempt
// gives the next move, which slides in like the player's; a move that no line follows is taken
// back with the try-again panel.
#include "board/answer_lines.h"
#include "board/board_texts.h"
#include "board/board_geometry.h"
#include "board/colour_side.h"
#include "catalogue/text.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/store.h"
#include "solve/scene_steps.h"

#include <exception>

namespace {

// A line without a result code is a line the program may play, like any code but the reference.
bool playable(const Solve& s, std::size_t line) {
    return line >= s.answer_results.size() || s.answer_results[line] != "3";
}

// Shows again the stones that the player's move had captured.
void restore_captured(Solve& s) {
    for (const std::string& item : split(s.last_captured, '/'))
        if (const auto stone = read_named_stone(item)) {
            ColourSide side = colour_side(s, stone->colour);
            (*side.stones[static_cast<int>(stone->kind)])[stone->point.row][stone->point.column]->setVisible(true);
        }
}

void take_back(Solve& s) {
    engine::log("Solve", "Fail! find other way");
    if (engine::store().getInt("effect_sound") == 1) engine::audio().playEffect("sound/buzzer_1.mp3", 1, 0, 1);
    const engine::Size v = s.visible_size;
    try {
        // color_to_play 1 means the player has just played white.
        engine::Sprite* x = s.color_to_play == 1 ? s.white_x_stone : s.black_x_stone;
        const Solve::Grid& stones = s.color_to_play == 1 ? s.white_stone_grid : s.black_stone_grid;
        x->setVisible(true);
        x->setPosition(stones[s.touched_row][s.touched_col]->getPosition());
        s.retry_panel->setPosition(parked_panel_position(v));
        pass_panel(s.retry_panel, v, 1.0f, [&s] { s.resetRetryPanel(); });
    } catch (const std::exception& e) { engine::showMessageBox(e.what(), "find other way!"); }
    (s.color_to_play == 2 ? s.black_stone_grid : s.white_stone_grid)[s.touched_row][s.touched_col]->setVisible(false);
    restore_captured(s);
    if (!s.played_moves.empty()) s.played_moves.pop_back();
    s.color_to_play = s.color_to_play == 2 ? 1 : 2;
}

}  // namespace

int Solve::com_move() {
    hide_grid(white_last_grid);
    hide_grid(black_last_grid);
    reply_candidates.clear();

    const std::size_t k = static_cast<std::size_t>(std::max(line_move_count, 0));
    for (std::size_t i = 0; i < answer_lines.size(); ++i) {
        if (!playable(*this, i)) continue;
        const std::vector<std::string> tokens = split(answer_lines[i], ',');
        if (!line_follows_attempt(*this, tokens) || tokens.size() <= k + 1) continue;
        // A reply that names no point of the board cannot be played.
        const auto reply = text_point(tokens[k + 1]);
        if (reply && on_board(*reply)) reply_candidates.push_back(static_cast<std::int32_t>(i));
    }
    if (reply_candidates.empty()) {
        take_back(*this);
        return 1;
    }

    matched_line = reply_candidates[engine::seedAndDraw() % reply_candidates.size()];
    const std::vector<std::string> tokens = split(answer_lines[matched_line], ',');
    const Point reply = *text_point(tokens[k + 1]);
    reply_row = reply.row;
    reply_col = reply.column;
    const int own = color_to_play == 2 ? 2 : 1;
    const ColourSide side = colour_side(*this, own);
    engine::Sprite* stone = (*side.stones[0])[reply_row][reply_col];
    engine::Sprite* marker = (*side.last)[reply_row][reply_col];
    stone->setVisible(true);
    marker->setVisible(true);
    played_moves.push_back(member_key(own, StoneKind::Plain, reply_row, reply_col));

    const int opponent = other_colour(own);
    get_mass_of(*this, opponent);
    if (tokens.size() <= k + 2) {
        clear_mass_of(*this, opponent);
        match_decision(24);
        return 0;
    }

    stone->setOpacity(0);
    marker->setPosition(700, 600);
    marker->setGlobalZOrder(static_cast<float>(marker_z++));
    marker->runAction(engine::sequence(engine::moveTo(0.1f, point_position({reply_row, reply_col})),
                                       engine::callFunc([this, opponent] { clear_mass_of(*this, opponent); })));
    if (own == 1)
        scheduleOnce([this](float dt) { black_last_stone_show(dt); }, 0.6f, "black_last_stone_show");
    else
        scheduleOnce([this](float dt) { white_last_stone_show(dt); }, 0.6f, "white_last_stone_show");
    line_move_count += 2;
    color_to_play = color_to_play == 2 ? 1 : 2;
    return 1;
}

void Solve::delay_com_move(float) { com_move(); }

void Solve::delay_human_move(float) { match_decision(25); }
