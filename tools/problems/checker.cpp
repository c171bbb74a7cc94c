// Problem and document checks.
#include "tools/problems/checker.h"

#include <algorithm>
#include <set>

#include "board/board_texts.h"
#include "tools/problems/document.h"
#include "tools/problems/game_replay.h"
#include "tools/problems/replay.h"

namespace problems {
namespace {

void checkShown(const BoardView& view, Point p, const std::string& what, std::vector<std::string>& faults) {
    if (!board_window(view.corner).contains(p))
        faults.push_back(what + " " + point_text(p) + " lies outside the " + std::string(corner_name(view.corner)) +
                         " board window");
    else if (!shows(view, p))
        faults.push_back(what + " " + point_text(p) + " is not visible at size " +
                         std::string(board_size_name(view.size)));
}

bool isPrefix(const std::vector<Move>& a, const std::vector<Move>& b) {
    return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void checkLine(const Problem& p, GameReplay& game, size_t index, std::vector<std::string>& faults) {
    const AnswerLine& line = p.lines[index];
    std::string where = "answer line " + std::to_string(index + 1);
    Colour expected = p.toPlay;
    for (size_t i = 0; i < line.moves.size(); ++i) {
        const Move& m = line.moves[i];
        checkShown(p.view, m.at, where + " move " + std::to_string(i + 1), faults);
        if (m.colour != expected) {
            faults.push_back(where + " move " + std::to_string(i + 1) +
                             " has the wrong colour: colours alternate from " + std::string(colour_word(p.toPlay)));
            break;
        }
        expected = opponent(expected);
    }
    std::set<std::vector<std::string>> messages;
    for (const MoveMark& m : line.marks) {
        checkShown(p.view, m.mark.at, where + " mark", faults);
        if (m.moveNumber > static_cast<int>(line.moves.size()) || line.moves[m.moveNumber - 1].at != m.movePoint)
            faults.push_back(where + " has a mark for move " + std::to_string(m.moveNumber) + " at " +
                             point_text(m.movePoint) + ", which is not a move of the line");
        if (!m.message.empty()) messages.insert(m.message);
    }
    // The game shows the last message of a set for every marked move, so a set may carry one.
    if (messages.size() > 1) faults.push_back(where + " has marks with different messages; only one can be shown");
    for (size_t other = 0; other < p.lines.size(); ++other)
        if (other != index && isPrefix(line.moves, p.lines[other].moves) &&
            (line.moves.size() < p.lines[other].moves.size() || index < other))
            faults.push_back(where +
                             (line.moves.size() == p.lines[other].moves.size() ? " repeats" : " is the start of") +
                             " answer line " + std::to_string(other + 1));
    if (std::optional<std::string> why = replayLine(p.setup, line.moves, game.lineCheck(line.moves)))
        faults.push_back(where + ": " + *why);
}

}  // namespace

std::vector<std::string> checkProblem(const ProblemRecord& record) {
    Decoded d = decode(record);
    if (!d.faults.empty()) return d.faults;
    const Problem& p = d.problem;
    std::vector<std::string> faults;
    std::set<Point> taken;
    if (p.setup.empty()) faults.push_back("QuestionData has no stone");
    for (const SetupStone& s : p.setup) {
        checkShown(p.view, s.at, "QuestionData stone", faults);
        if (!taken.insert(s.at).second) faults.push_back("QuestionData has two stones on " + point_text(s.at));
    }
    for (const Mark& m : p.marks) checkShown(p.view, m.at, "PyosikData mark", faults);
    if (std::none_of(p.lines.begin(), p.lines.end(), [](const AnswerLine& l) { return l.code == kRight; }))
        faults.push_back("JungdapYN has no right line (code 1)");
    GameReplay game(record);
    for (size_t i = 0; i < p.lines.size(); ++i) checkLine(p, game, i, faults);
    return faults;
}

std::vector<std::string> checkDocument(std::string_view bytes) {
    ReadDocument doc = readDocument(bytes);
    std::vector<std::string> faults = doc.faults;
    int previous = 0;
    for (size_t i = 0; i < doc.records.size(); ++i) {
        const ProblemRecord& r = doc.records[i];
        std::string name = "QuestionIdx " + r[QuestionIdx] + " (element " + std::to_string(i) + "): ";
        for (const std::string& f : checkProblem(r)) faults.push_back(name + f);
        Decoded d = decode(r);
        if (d.problem.questionIdx == 0) continue;
        if (d.problem.questionIdx <= previous)
            faults.push_back(name + (d.problem.questionIdx == previous
                                         ? "repeats the number before it"
                                         : "is out of order: problems go by ascending QuestionIdx"));
        previous = std::max(previous, d.problem.questionIdx);
    }
    return faults;
}

}  // namespace problems
