// The oracle's questions to the engine, one problem at a time.
#include "tools/problems/oracle.h"

#include <set>

namespace problems {
namespace {

std::string colourLetter(Colour c) { return c == Colour::Black ? "B" : "W"; }

// Transport failures of one problem come back as faults; the engine's disagreements with the
// answer lines go to `notes`.
std::vector<std::string> judge(const Problem& p, Point target, GtpEngine& engine, const std::string& name,
                               std::ostream& notes) {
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
            notes << name << "GNU Go disagrees: it finds that the right move " << gtpVertex(line.moves[0].at)
                  << " does not " << (p.live ? "save" : "kill") << " the group at " << gtpVertex(target) << " ("
                  << command << " = 0)\n";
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
    for (const ProblemRecord& r : records) {
        Decoded d = decode(r);
        std::string name = "QuestionIdx " + r[QuestionIdx] + ": ";
        auto info = infos.find(d.problem.questionIdx);
        if (info == infos.end() || !info->second.target)
            faults.push_back(name + "oracle: no target stone in the oracle file");
        else if (d.faults.empty())
            for (const std::string& f : judge(d.problem, *info->second.target, engine, name, notes))
                faults.push_back(name + f);
    }
    return faults;
}

}  // namespace problems
