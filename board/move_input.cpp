// Move input: from a touch on the board to a placed stone, its marker slide and capture, its
// number in free placement, and the hand-over to judging or to the program's reply.
#include "board/answer_lines.h"
#include "board/board_geometry.h"
#include "board/board_queries.h"
#include "board/board_texts.h"
#include "board/mark_grids.h"
#include "catalogue/draw_depths.h"
#include "catalogue/text.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/message_box.h"

namespace {

void hide_marks(Solve& s, Point p) {
    for (Solve::Grid* grid : mark_grids(s)) (*grid)[p.row][p.column]->setVisible(false);
}

// The program's reply stone of `colour` shows in full and the board opens again.
void show_reply_stone(Solve& s, Colour colour) {
    engine::Sprite* stone = stone_grid(s, colour)[s.reply_row][s.reply_col];
    stone->setVisible(true);
    stone->setOpacity(255);
    s.touchDispatch().setEnabled(true);
}

}  // namespace

void Solve::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    for (const engine::Touch* t : touches) {
        if (t->location.y <= kTouchBand.bottom || t->location.y >= kTouchBand.top) continue;
        const engine::Vec2 p = badukpan_sprite->convertToNodeSpace(t->location);
        for (const Point at : kBoardPoints)
            if (cross_grid[at.row][at.column]->getBoundingBox().contains(p)) {
                touch(at.row, at.column, color_to_play);
                return;
            }
    }
}

void Solve::onTouchesMoved(const std::vector<engine::Touch*>&) {}
void Solve::onTouchesEnded(const std::vector<engine::Touch*>&) {}

int Solve::touch(int row, int column, int color) {
    if (attempt_over == 1) return 0;
    for (const std::string& entry : pyosik_data)
        if (const auto mark = read_mark_entry(entry)) hide_marks(*this, mark->point);
    hide_x_stones(*this);
    // Answer lines come from the server: a move off the board is no point to play.
    if (!on_board({row, column}) || occupied(*this, {row, column})) return 0;
    // The store keeps positions 0 to 499: a full store takes no further stone.
    if (free_play == 1 && move_number >= SnapshotStore::kCount - 1) return 0;

    stone_grid(*this, colour_of_code(color))[row][column]->setVisible(true);
    touchDispatch().setEnabled(false);
    touched_row = row;
    touched_col = column;

    if (const char* refusal = check_legality(row, column)) {
        engine::showMessageBox(refusal, "Alert");
        black_stone_grid[row][column]->setVisible(false);
        white_stone_grid[row][column]->setVisible(false);
        touchDispatch().setEnabled(true);
        return 0;
    }

    const Colour mover = colour_to_play(*this);
    engine::Sprite* stone = stone_grid(*this, mover)[row][column];
    if (free_play == 1) {
        capture_groups(*this, opponent(mover));
        numbering(row, column, move_number + 1, colour_code(mover));  // also tags the stone with its number
        ++move_number;
        take_picture();
        set_picture(move_number);
        touchDispatch().setEnabled(true);
    } else {
        played_moves.push_back(member_key(mover, StoneKind::Plain, {row, column}));
        // The stone counts for the rules at once but shows when its marker has slid onto it.
        stone->setOpacity(0);
        engine::Sprite* marker = last_grid(*this, mover)[row][column];
        marker->setVisible(true);
        marker->setPosition(-50, 600);
        marker->setGlobalZOrder(static_cast<float>(marker_z++));
        marker->runAction(
            engine::sequence(engine::moveTo(0.1f, point_position({row, column})),
                             engine::callFunc([this, mover] { capture_groups(*this, opponent(mover)); })));
    }

    pass_turn(*this);
    if (free_play == 1) {
        ++line_move_count;
        return 0;
    }
    if (check_lastsu())
        scheduleOnce([this](float dt) { delay_human_move(dt); }, 0.7f, "delay_human_move");
    else
        scheduleOnce([this](float dt) { delay_com_move(dt); }, 0.7f, "delay_com_move");
    return 1;
}

bool Solve::check_lastsu() {
    for (std::size_t i = 0; i < answer_lines.size(); ++i) {
        const std::vector<std::string> tokens = split(answer_lines[i], ',');
        if (!line_follows_attempt(*this, tokens)) continue;
        matched_line = static_cast<std::int32_t>(i);
        return tokens.size() <= static_cast<std::size_t>(line_move_count) + 1;
    }
    return false;
}

void Solve::numbering(int row, int column, int number, int color) {
    const Colour colour = colour_of_code(color);
    engine::Sprite* stone = stone_grid(*this, colour)[row][column];
    const std::string text = std::to_string(number);
    // A redraw numbers most stones with the number they already show: that label is kept, as
    // making a label measures its text.
    engine::Label* label = nullptr;
    if (number >= 1 && stone->getChildren().size() == 1) {
        label = dynamic_cast<engine::Label*>(stone->getChildren()[0]);
        if (label && label->getString() != text) label = nullptr;
    }
    if (!label) {
        stone->removeAllChildren();
        // Setup stones (tag -1) carry no number.
        if (number < 1) return;
        label = engine::Label::createWithTTF(text, "fonts/bongothic_bold.ttf", 30);
        stone->addChild(label);
    }
    if (number == move_number)
        label->setTextColor({255, 0, 0, 255});
    else if (colour == Colour::White)
        label->setTextColor({0, 0, 0, 255});
    else
        label->setTextColor({255, 255, 255, 255});
    label->setGlobalZOrder(kMoveNumberDepth);
    const engine::Size size = stone->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    stone->setTag(number);
}

void Solve::white_last_stone_show(float) { show_reply_stone(*this, Colour::White); }
void Solve::black_last_stone_show(float) { show_reply_stone(*this, Colour::Black); }
