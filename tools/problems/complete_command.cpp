// `complete SRC_DIR`: every legal first move inside a problem's region gets a line, and along
// every right line every other winning move of the player too. A first move the solver finds
// winning gets a right line, one that gives a ko a half-right line, and any other a wrong line;
// each goes on with the program's best defence. Added lines carry no answer button and are
// appended to the root's variations in a stable order (lines of the file, then board order).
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

struct Line {
    std::vector<solver::Move> moves;
    char code = '0';
};

void collectLines(const sgf::Node& node, std::vector<solver::Move>& moves, std::vector<Line>& out) {
    const sgf::Property* black = node.find("B");
    const sgf::Property* white = node.find("W");
    std::optional<sgf::Coord> at = black || white ? sgf::point((black ? black : white)->values.front()) : std::nullopt;
    if (at) moves.push_back({{at->row, at->col}, black ? Colour::Black : Colour::White});
    if (node.children.empty() && !moves.empty()) {
        const sgf::Property* rc = node.find("RC");
        out.push_back({moves, rc && !rc->values.front().empty() ? rc->values.front()[0] : '0'});
    }
    for (const sgf::Node& child : node.children) collectLines(child, moves, out);
    if (at) moves.pop_back();
}

bool startsWith(const std::vector<solver::Move>& line, const std::vector<solver::Move>& prefix) {
    return line.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), line.begin(), [](const solver::Move& a, const solver::Move& b) {
               return a.at == b.at && a.colour == b.colour;
           });
}

// The reply that leaves the task side the worst outcome after `line`, with that outcome; no
// point (row -1) when there is no legal reply.
std::pair<Point, solver::Outcome> bestReply(solver::Solver& solver, const std::vector<solver::Move>& line) {
    std::pair<Point, solver::Outcome> best{{-1, -1}, solver::Outcome::Win};
    const Colour replier = opponent(line.back().colour);
    for (Point at : solver.legalMoves(line)) {
        std::vector<solver::Move> next = line;
        next.push_back({at, replier});
        const solver::Outcome o = solver.outcome(next).value_or(solver::Outcome::Unknown);
        if (best.first.row < 0 || solver::better(best.second, o, solver.live())) best = {at, o};
    }
    return best;
}

std::string sgfLine(const std::vector<solver::Move>& moves, const std::string& code) {
    std::string text = "\n(";
    for (const solver::Move& m : moves)
        text += std::string(m.colour == Colour::Black ? ";B[" : ";W[") + sgfPoint(m.at) + "]";
    return text + code + ")";
}

class Completion {
public:
    Completion(solver::Solver& solver, const solver::Task& task, std::vector<Line> lines)
        : solver_(solver), task_(task), lines_(std::move(lines)) {}

    // Lines for first moves without an answering one (a reference diagram does not answer).
    void firstMoves() {
        const solver::Analysis analysis = solver_.analyse();
        goal_ = analysis.result;
        for (const solver::MoveOutcome& m : analysis.moves) {
            const std::vector<solver::Move> first{{m.at, task_.toPlay}};
            if (answered(first)) continue;
            // A seki is right only where nothing better exists.
            const bool right = m.outcome == solver::Outcome::Win ||
                               (task_.live && m.outcome == solver::Outcome::Seki && goal_ == m.outcome);
            add(first, m.outcome, right ? '1' : m.outcome == solver::Outcome::Ko ? '2' : '0', true);
        }
    }

    // Along each right line, every other move of the player that keeps the outcome.
    void rightLineAlternatives() {
        for (size_t index = 0; index < lines_.size() && !full(); ++index) {
            const Line line = lines_[index];
            if (line.code != '1') continue;
            for (size_t i = 2; i < line.moves.size() && !full(); i += 2) {
                const std::vector<solver::Move> prefix(line.moves.begin(), line.moves.begin() + static_cast<long>(i));
                for (Point at : solver_.legalMoves(prefix)) {
                    std::vector<solver::Move> alternative = prefix;
                    alternative.push_back({at, task_.toPlay});
                    if (full() || answered(alternative)) continue;
                    const solver::Outcome o = solver_.outcome(alternative).value_or(solver::Outcome::Unknown);
                    if (o == solver::Outcome::Unknown) unproven_ = true;
                    // The program answers where the right line it branches from did.
                    if (o == goal_) add(alternative, o, '1', i + 1 < line.moves.size());
                }
            }
        }
    }

    const std::string& added() const { return added_; }
    int count() const { return count_; }
    bool full() const { return lines_.size() >= kMaxProblemLines; }
    bool unproven() const { return unproven_; }

private:
    bool answered(const std::vector<solver::Move>& prefix) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.code != '3' && startsWith(l.moves, prefix); });
    }

    // Right and half-right lines get no answer button; wrong lines have none anyway.
    void add(std::vector<solver::Move> moves, solver::Outcome outcome, char code, bool withReply) {
        if (outcome == solver::Outcome::Unknown) {
            unproven_ = true;
            return;
        }
        if (withReply) {
            const auto [reply, replied] = bestReply(solver_, moves);
            if (replied == solver::Outcome::Unknown) {
                unproven_ = true;
                return;
            }
            if (reply.row >= 0) moves.push_back({reply, opponent(task_.toPlay)});
        }
        added_ += sgfLine(moves, std::string("RC[") + code + "]" + (code == '0' ? "" : "SH[N]"));
        lines_.push_back({moves, code});
        ++count_;
    }

    solver::Solver& solver_;
    const solver::Task& task_;
    std::vector<Line> lines_;
    solver::Outcome goal_ = solver::Outcome::Unknown;
    std::string added_;
    int count_ = 0;
    bool unproven_ = false;
};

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
        std::vector<Line> lines;
        std::vector<solver::Move> moves;
        collectLines(*root, moves, lines);
        Completion completion(*solver, *task, std::move(lines));
        completion.firstMoves();
        completion.rightLineAlternatives();
        if (completion.unproven()) {
            out << name << ": some moves are not proven within the limit and have no line\n";
            ++failures;
        }
        if (completion.full()) out << name << ": reaches " << kMaxProblemLines << " lines; the tree is not complete\n";
        if (!completion.count()) continue;
        // The last parenthesis closes the game tree; the new variations go just before it.
        std::string completed = *text;
        completed.insert(completed.find_last_of(')'), completion.added());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << completed;
        out << name << ": " << completion.count() << (completion.count() == 1 ? " line" : " lines") << " added\n";
    }
    return failures ? 1 : 0;
}

}  // namespace problems
