// The oracle's questions to the engine, one problem at a time.
#include "tools/problems/oracle.h"

#include <set>

namespace problems {
namespace {

std::string colourLetter(Colour c) { return c == Colour::Black ? "B" : "W"; }

// The faults of one problem; transport failures come back as faults too.
std::vector<std::string> judge(const Problem& p, Point target, GtpEngine& engine) {
    std::vector<std::string> faults;
    std::string error;
    auto ask = [&](const std::string& command) -> std::optional<GtpEngine::Reply> {
        std::optional<GtpEngine::Reply> reply = engine.send(command, error);
        if (!reply)
            faults.push_back("oracle: " + error);
        else if (!reply->ok)
            faults.push_back("oracle: '" + command + "' refused: " + reply->text);
        return reply && reply->ok ? reply : std::nullopt;
    };
    if (!ask("boardsize 19") || !ask("clear_board")) return faults;
    for (const SetupStone& s : p.setup)
        if (!ask("play " + colourLetter(s.colour) + " " + gtpVertex(s.at))) return faults;
    std::set<Point> asked;
    std::string question = p.live ? "owl_does_defend " : "owl_does_attack ";
    for (const AnswerLine& line : p.lines) {
        if (line.code != kRight || line.moves.empty() || !asked.insert(line.moves[0].at).second) continue;
        std::string command = question + gtpVertex(line.moves[0].at) + " " + gtpVertex(target);
        std::optional<GtpEngine::Reply> reply = ask(command);
        if (reply && reply->text == "0")
            faults.push_back("oracle: GNU Go finds that the right move " + gtpVertex(line.moves[0].at) + " does not " +
                             (p.live ? "save" : "kill") + " the group at " + gtpVertex(target) + " (" + command +
                             " = 0)");
    }
    return faults;
}

}  // namespace

std::string gtpVertex(Point p) {
    static constexpr char columns[] = "ABCDEFGHJKLMNOPQRST";
    return std::string(1, columns[p.column]) + std::to_string(19 - p.row);
}

std::vector<std::string> oracleFaults(const std::vector<ProblemRecord>& records, const OracleInfos& infos,
                                      GtpEngine& engine, std::ostream& notes) {
    std::vector<std::string> faults;
    size_t skipped = 0;
    for (const ProblemRecord& r : records) {
        Decoded d = decode(r);
        std::string name = "QuestionIdx " + r[QuestionIdx] + ": ";
        auto info = infos.find(d.problem.questionIdx);
        if (info == infos.end()) {
            faults.push_back(name + "oracle: no target stone or reason to skip in the oracle file");
        } else if (!info->second.skipReason.empty()) {
            ++skipped;
            notes << name << "oracle skipped: " << info->second.skipReason << "\n";
        } else if (!info->second.target) {
            faults.push_back(name + "oracle: no target stone in the oracle file");
        } else if (d.faults.empty()) {
            for (const std::string& f : judge(d.problem, *info->second.target, engine)) faults.push_back(name + f);
        }
    }
    if (skipped * 10 > records.size())
        faults.push_back("oracle: " + std::to_string(skipped) + " of " + std::to_string(records.size()) +
                         " problems skip the oracle; at most one in ten may");
    return faults;
}

}  // namespace problems
