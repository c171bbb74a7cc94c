// `complete SRC_DIR`: every legal first move inside a problem's region gets a line. A move the
// solver finds winning gets a right line, one that gives a ko a half-right line, and any other a
// wrong line; each goes on with the program's best defence. Added lines carry no answer button
// and are appended to the root's variations, in board order.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/problems/commands.h"
#include "tools/problems/sgf.h"
#include "tools/problems/solve_task.h"

namespace problems {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first moves that already have an answering line: a right, half-right or wrong one.
std::set<Point> answeredFirstMoves(const sgf::Node& root) {
    std::set<Point> answered;
    for (const sgf::Node& child : root.children) {
        const sgf::Property* move = child.find("B") ? child.find("B") : child.find("W");
        std::optional<sgf::Coord> at = move ? sgf::point(move->values.front()) : std::nullopt;
        if (!at) continue;
        bool answers = false;
        std::vector<const sgf::Node*> stack{&child};
        while (!stack.empty()) {
            const sgf::Node* n = stack.back();
            stack.pop_back();
            for (const sgf::Node& c : n->children) stack.push_back(&c);
            if (!n->children.empty()) continue;
            const sgf::Property* rc = n->find("RC");
            answers = answers || !rc || rc->values.front() != "3";
        }
        if (answers) answered.insert({at->row, at->col});
    }
    return answered;
}

// The reply that leaves the task side the worst outcome, with that outcome.
std::pair<Point, solver::Outcome> bestReply(solver::Solver& solver, const solver::Move& first) {
    std::pair<Point, solver::Outcome> best{{-1, -1}, solver::Outcome::Win};
    for (Point at : solver.legalMoves({first})) {
        const solver::Outcome o =
            solver.outcome({first, {at, opponent(first.colour)}}).value_or(solver::Outcome::Unknown);
        if (best.first.row < 0 || solver::better(best.second, o, solver.live())) best = {at, o};
    }
    return best;
}

std::string sgfMove(Colour c, Point at) { return std::string(c == Colour::Black ? "B[" : "W[") + sgfPoint(at) + "]"; }

}  // namespace

int completeCommand(const CompleteOptions& options, std::ostream& out) {
    std::error_code ec;
    if (!fs::is_directory(options.sources, ec)) {
        out << options.sources.string() << ": not a folder\n";
        return 1;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(options.sources))
        if (e.is_regular_file() && e.path().extension() == ".sgf") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    int failures = 0;
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(options.sources).generic_string();
        std::optional<std::string> text = readFile(file);
        std::string error;
        std::optional<solver::Task> task = text ? taskFromSgf(*text, error) : std::nullopt;
        std::optional<sgf::Node> root = task ? sgf::parse(*text, error) : std::nullopt;
        std::unique_ptr<solver::Solver> solver =
            root ? solver::Solver::create(*task, {.maxSeconds = options.maxSeconds}, error) : nullptr;
        if (!solver) {
            out << name << ": not completed: " << (text ? error : "cannot be read") << "\n";
            ++failures;
            continue;
        }
        const std::set<Point> answered = answeredFirstMoves(*root);
        std::string added;
        int count = 0;
        const solver::Analysis analysis = solver->analyse();
        for (const solver::MoveOutcome& m : analysis.moves) {
            if (answered.count(m.at)) continue;
            const solver::Move first{m.at, task->toPlay};
            const auto [reply, outcome] = bestReply(*solver, first);
            if (m.outcome == solver::Outcome::Unknown || outcome == solver::Outcome::Unknown) {
                out << name << ": " << sgfPoint(m.at) << " not proven within the limit; no line added\n";
                ++failures;
                continue;
            }
            // A seki is right only where nothing better exists.
            const bool right = m.outcome == solver::Outcome::Win ||
                               (task->live && m.outcome == solver::Outcome::Seki && analysis.result == m.outcome);
            const char* code = right ? "RC[1]SH[N]" : m.outcome == solver::Outcome::Ko ? "RC[2]SH[N]" : "RC[0]";
            added += "\n(;" + sgfMove(task->toPlay, m.at) +
                     (reply.row < 0 ? "" : ";" + sgfMove(opponent(task->toPlay), reply)) + code + ")";
            ++count;
        }
        if (!count) continue;
        // The last parenthesis closes the game tree; the new variations go just before it.
        std::string completed = *text;
        completed.insert(completed.find_last_of(')'), added);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << completed;
        out << name << ": " << count << (count == 1 ? " line" : " lines") << " added\n";
    }
    return failures ? 1 : 0;
}

}  // namespace problems
