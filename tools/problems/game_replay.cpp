// The answer-line replay through the game's solve scene.
#include "tools/problems/game_replay.h"

#include <memory>

#include "board/board_queries.h"
#include "board/board_texts.h"
#include "catalogue/button_tags.h"
#include "catalogue/handover.h"
#include "engine/message_box.h"

namespace problems {
namespace {

// What the game shows on a point: 0 empty, 1 black, 2 white, 3 stones of both colours.
int shownColour(Solve& s, Point p) {
    int shown = 0;
    for (Colour colour : {Colour::Black, Colour::White})
        if (shows_colour(s, colour, p)) shown |= colour_code(colour);
    return shown;
}

const char* colourWord(int code) {
    static const char* const words[] = {"nothing", "black", "white", "black and white"};
    return words[code];
}

std::optional<std::string> boardDifference(Solve& s, const GoBoard& board) {
    for (const Point p : kBoardPoints) {
        const std::optional<Colour> expected = board.at(p);
        const int want = expected ? colour_code(*expected) : 0;
        if (const int shown = shownColour(s, p); shown != want)
            return "the game shows " + std::string(colourWord(shown)) + " on " + point_text(p) + ", the rules " +
                   colourWord(want);
    }
    return std::nullopt;
}

// The text of the first message box the move raised; every box is closed so that the next
// move meets none.
std::optional<std::string> takeMessage() {
    std::optional<std::string> text;
    while (const engine::MessageBoxView* box = engine::currentMessageBox()) {
        if (!text) text = box->text;
        engine::dismissMessageBox();
    }
    return text;
}

}  // namespace

GameReplay::GameReplay(const ProblemRecord& record) {
    CatalogueColumns one;
    one.sel_QuestionIdx = {record[QuestionIdx]};
    one.sel_QuestionData = {record[QuestionData]};
    one.sel_PyosikData = {record[PyosikData]};
    one.sel_QuestionOrd = {record[QuestionOrd]};
    one.sel_QuestionOrdResult = {record[QuestionOrdResult]};
    one.sel_Subject = {record[Subject]};
    one.sel_Content = {record[Content]};
    one.sel_Vod = {record[Vod]};
    one.sel_Location = {record[Location]};
    one.sel_AppBadukpanSize = {record[AppBadukpanSize]};
    one.sel_Level = {record[Level]};
    one.sel_AnswerData = {record[AnswerData]};
    one.sel_JungdapYN = {record[JungdapYN]};
    one.sel_JungdapShowYN = {record[JungdapShowYN]};
    one.sel_AnswerPyosikData = {record[AnswerPyosikData]};
    one.total_count = 1;
    setCurrentProblem(one, 0);
}

PositionCheck GameReplay::lineCheck(const std::vector<Move>& moves) {
    return [this, &moves](std::size_t played, const GoBoard& board) -> std::optional<std::string> {
        if (played == 0) {
            takeMessage();
            if (!scene_) {
                auto s = std::make_shared<Solve>();
                if (!s->init()) return "the game cannot open the problem";
                s->free_play = 1;
                scene_ = std::move(s);
            } else {
                scene_->history_action(kFirstMoveTag);
            }
            if (std::optional<std::string> diff = boardDifference(*scene_, board)) return "at the start " + *diff;
            return std::nullopt;
        }
        Solve& s = *scene_;
        const Move& m = moves[played - 1];
        const std::string where = "move " + std::to_string(played) + " (" + point_text(m.at) + ")";
        const int before = s.move_number;
        s.touch(m.at.row, m.at.column, colour_code(m.colour));
        if (std::optional<std::string> message = takeMessage()) return where + ": the game refuses it: " + *message;
        if (s.move_number != before + 1) return where + ": the game does not place it";
        if (std::optional<std::string> diff = boardDifference(s, board)) return where + ": " + *diff;
        return std::nullopt;
    };
}

}  // namespace problems
