// Marks and messages on the board: those of the move that ended an attempt, and those of a
// position of a shown answer line while the player steps through it.
#include "app/data_singleton.h"
#include "board/mark_grids.h"
#include "catalogue/draw_depths.h"
#include "catalogue/text.h"
#include "engine/label.h"
#include "engine/message_box.h"
#include "solve/answer_codes.h"
#include "solve/mark_sets.h"
#include "solve/scene_layout.h"
#include "solve/scene_steps.h"
#include "solve/solve.h"

#include <exception>

namespace {

constexpr const char* kMessageFont = "fonts/bongothic-Medium.ttf";

void add_message_lines(Solve& s, const std::string& message) {
    const std::vector<std::string> lines = split(message, '@');
    for (std::size_t k = 0; k < lines.size(); ++k) {
        engine::Label* label = engine::Label::createWithTTF(lines[k], kMessageFont, 15);
        label->setAnchorPoint({0, 0});
        label->setTextColor({255, 255, 255, 255});
        label->setGlobalZOrder(kPanelContentDepth);
        label->setPosition(30, 140 - 20.0f * static_cast<float>(k));
        s.msg_panel->addChild(label);
    }
}

// Shows the scan's marks; when there is one, also its message, and the panel's button gets the
// tag that decides what closing the panel does.
bool present(Solve& s, const MarkScan& scan, int tag) {
    const auto grids = mark_grids(s);
    for (const AnswerMark& mark : scan.marks)
        (*grids[mark.letter])[mark.point.row][mark.point.column]->setVisible(true);
    if (scan.marks.empty()) return false;
    add_message_lines(s, scan.message);
    for (engine::Node* item : s.msg_ok_btn->getChildren()) item->setTag(tag);
    return true;
}

}  // namespace

bool Solve::set_pyosik_data(int tag, int endKind) {
    try {
        const bool byPlayer = endKind == 25;
        const Point last = byPlayer ? Point{touched_row, touched_col} : Point{reply_row, reply_col};
        const int number = line_move_count + (byPlayer ? 1 : 2);
        if (matched_line < 0 || static_cast<std::size_t>(matched_line) >= answer_mark_sets.size()) return false;
        return present(*this, scan_mark_set(answer_mark_sets[matched_line], number, last), tag);
    } catch (const std::exception& e) {
        engine::showMessageBox(e.what(), "set_pyosik_data");
        return false;
    }
}

bool Solve::set_chamjo_pyosik_data(int moveNumber) {
    try {
        put_message_panel_away(*this);
        const int shown = DataSingleton::getInstance()->jungdap_index;
        const std::size_t line = shown_line(answer_lines, answer_results, shown).value_or(0);
        if (line >= answer_mark_sets.size()) return false;
        const bool found = present(*this, scan_mark_set(answer_mark_sets[line], moveNumber, std::nullopt), 21);
        // The caller opens the panel: a move away still running would carry it off again.
        if (found) msg_panel->stopAllActions();
        return found;
    } catch (const std::exception& e) {
        engine::showMessageBox(e.what(), "set_pyosik_data");
        return false;
    }
}
