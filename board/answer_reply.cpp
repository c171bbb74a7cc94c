// The program's reply from the answer lines: a random one of the lines that follow the attempt
// gives the next move, which slides in like the player's; a move that no line follows is taken
// back with the try-again panel.
#include "board/answer_lines.h"
#include "board/board_geometry.h"
#include "board/board_queries.h"
#include "board/board_texts.h"
#include "catalogue/effect_sound.h"
#include "catalogue/text.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/message_box.h"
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
        if (const auto stone = read_named_stone(item))
            stone_grid(s, stone->colour, stone->kind)[stone->point.row][stone->point.column]->setVisible(true);
}

void take_back(Solve& s) {
    engine::log("Solve", "Fail! find other way");
    play_effect_when_on("sound/buzzer_1.mp3");
    const engine::Size v = s.visible_size;
    // The turn passed with the player's move.
    const Colour player = opponent(colour_to_play(s));
    try {
        engine::Sprite* x = x_stone(s, player);
        x->setVisible(true);
        x->setPosition(stone_grid(s, player)[s.touched_row][s.touched_col]->getPosition());
        s.retry_panel->setPosition(parked_panel_position(v));
        pass_panel(s.retry_panel, v, 1.0f, [&s] { s.resetRetryPanel(); });
    } catch (const std::exception& e) { engine::showMessageBox(e.what(), "find other way!"); }
    stone_grid(s, player)[s.touched_row][s.touched_col]->setVisible(false);
    restore_captured(s);
    if (!s.played_moves.empty()) s.played_moves.pop_back();
    pass_turn(s);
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
    const Colour own = colour_to_play(*this);
    engine::Sprite* stone = stone_grid(*this, own)[reply_row][reply_col];
    engine::Sprite* marker = last_grid(*this, own)[reply_row][reply_col];
    stone->setVisible(true);
    marker->setVisible(true);
    played_moves.push_back(member_key(own, StoneKind::Plain, {reply_row, reply_col}));

    const Colour other = opponent(own);
    rebuild_groups(*this, other);
    if (tokens.size() <= k + 2) {
        capture_groups(*this, other);
        match_decision(24);
        return 0;
    }

    stone->setOpacity(0);
    marker->setPosition(700, 600);
    marker->setGlobalZOrder(static_cast<float>(marker_z++));
    marker->runAction(engine::sequence(engine::moveTo(0.1f, point_position({reply_row, reply_col})),
                                       engine::callFunc([this, other] { capture_groups(*this, other); })));
    if (own == Colour::Black)
        scheduleOnce([this](float dt) { black_last_stone_show(dt); }, 0.6f, "black_last_stone_show");
    else
        scheduleOnce([this](float dt) { white_last_stone_show(dt); }, 0.6f, "white_last_stone_show");
    line_move_count += 2;
    pass_turn(*this);
    return 1;
}

void Solve::delay_com_move(float) { com_move(); }

void Solve::delay_human_move(float) { match_decision(25); }
