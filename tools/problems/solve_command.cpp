// `solve FILE.sgf [--json] [--max-seconds S]`: the outcome of every legal first move of a problem.
#include <cstdio>

#include "tools/problems/commands.h"
#include "tools/problems/document.h"
#include "tools/problems/file_text.h"
#include "tools/problems/solve_task.h"

namespace problems {
namespace {

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

void printJson(const solver::Task& task, const solver::Analysis& a, std::ostream& out) {
    out << "{\"task\": \"" << (task.live ? "live" : "kill") << "\", \"to_play\": \""
        << (task.toPlay == Colour::Black ? "B" : "W") << "\", \"result\": \"" << solver::outcomeName(a.result)
        << "\", \"moves\": [";
    for (size_t i = 0; i < a.moves.size(); ++i)
        out << (i ? ", " : "") << "{\"move\": \"" << sgfPoint(a.moves[i].at) << "\", \"result\": \""
            << solver::outcomeName(a.moves[i].outcome) << "\"}";
    out << "], \"nodes\": " << a.nodes << ", \"seconds\": " << seconds(a.seconds) << "}\n";
}

void printText(const solver::Task& task, const solver::Analysis& a, std::ostream& out) {
    out << (task.toPlay == Colour::Black ? "Black" : "White") << " to " << (task.live ? "live" : "kill") << ": "
        << solver::outcomeName(a.result) << " (" << a.nodes << " nodes, " << seconds(a.seconds) << " s)\n";
    for (const char* wanted : {"win", "ko", "seki", "lose", "unknown"}) {
        std::string moves;
        for (const solver::MoveOutcome& m : a.moves)
            if (solver::outcomeName(m.outcome) == wanted) moves += " " + sgfPoint(m.at);
        if (!moves.empty()) out << "  " << wanted << ":" << moves << "\n";
    }
}

}  // namespace

int solveCommand(const SolveOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = readFile(options.file);
    if (!text) {
        err << options.file.string() << ": cannot be read\n";
        return 2;
    }
    std::string error;
    std::optional<solver::Task> task = taskFromSgf(*text, error);
    if (!task) {
        err << options.file.string() << ": not a problem: " << error << "\n";
        return 2;
    }
    std::unique_ptr<solver::Solver> solver =
        solver::Solver::create(*task, {.maxNodes = 0, .maxSeconds = options.maxSeconds}, error);
    if (!solver) {
        err << options.file.string() << ": cannot be solved: " << error << "\n";
        return 2;
    }
    const solver::Analysis analysis = solver->analyse();
    if (options.json)
        printJson(*task, analysis, out);
    else
        printText(*task, analysis, out);
    return analysis.result == solver::Outcome::Unknown ? 1 : 0;
}

}  // namespace problems
