// The solve command: its JSON answer and exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/problems/commands.h"

namespace {

using namespace problems;
namespace fs = std::filesystem;

struct Solved {
    int code;
    std::string out, err;
};

Solved solve(const fs::path& file, bool json) {
    std::ostringstream out, err;
    SolveOptions options;
    options.file = file;
    options.json = json;
    const int code = solveCommand(options, out, err);
    return {code, out.str(), err.str()};
}

TEST(SolveCommand, AnswersEveryFirstMoveInJson) {
    Solved r = solve(fs::path(PROBLEM_FIXTURES) / "kill.sgf", true);
    EXPECT_EQ(r.code, 0) << r.err;
    // Straight three: the centre kills; the ends and the inside of the eye let White live.
    EXPECT_EQ(
        r.out.substr(0, r.out.find("\"nodes\"")),
        "{\"task\": \"kill\", \"to_play\": \"B\", \"result\": \"win\", \"moves\": [{\"move\": \"aa\", \"result\": "
        "\"lose\"}, {\"move\": \"ba\", \"result\": \"win\"}, {\"move\": \"ca\", \"result\": \"lose\"}], ");
    EXPECT_NE(r.out.find("\"seconds\": "), std::string::npos);
}

TEST(SolveCommand, NamesWhyAFileIsNoProblem) {
    const fs::path dir = fs::temp_directory_path() / ("pellando_solve_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Bad {
        const char* text;
        const char* reason;
    };
    const Bad cases[] = {
        {"(;FF[4]PL[B]TK[kill]AB[aa])", "TG"},
        {"(;FF[4]PL[B]TK[kill]TG[aa]AB[aa]AW[ba][ab])", "TG must be a white stone"},
        {"(;FF[4]PL[B]TK[kill]TG[jj]AW[jj])", "the region has"},
        {"not sgf", "not valid SGF"},
    };
    for (const Bad& b : cases) {
        std::ofstream(dir / "bad.sgf") << b.text;
        Solved r = solve(dir / "bad.sgf", false);
        EXPECT_EQ(r.code, 2) << b.text;
        EXPECT_NE(r.err.find(b.reason), std::string::npos) << b.text << ": " << r.err;
    }
    EXPECT_EQ(solve(dir / "missing.sgf", false).code, 2);
    fs::remove_all(dir);
}

}  // namespace
