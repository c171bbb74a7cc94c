// The complete command: every legal first move gets a line, and the completed problem is proven.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/problems/commands.h"
#include "tools/problems/proof.h"
#include "tools/problems/sgf_problem.h"

namespace {

using namespace problems;
namespace fs = std::filesystem;

TEST(Complete, AddsALineForEveryFirstMoveAndTheResultIsProven) {
    const fs::path dir = fs::temp_directory_path() / ("pellando_complete_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Straight three with only the right line: aa and ca need wrong lines with White's answer ba.
    std::ofstream(dir / "p.sgf") << "(;GM[1]SZ[19]QI[5]LV[3]GN[T]PL[B]TK[kill]AW[ab][bb][cb][db][da]"
                                    "AB[ac][bc][cc][dc][ec][eb][ea]TG[bb](;B[ba];W[ca];B[aa]RC[1]))";
    std::ostringstream out;
    EXPECT_EQ(completeCommand({dir, 10}, out), 0) << out.str();
    EXPECT_EQ(out.str(), "p.sgf: 2 lines added\n");
    std::ifstream in(dir / "p.sgf");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("(;B[aa];W[ba]RC[0])\n(;B[ca];W[ba]RC[0]))"), std::string::npos) << text.str();

    std::string error;
    std::optional<SourceProblem> s = problemFromSgf(text.str(), error);
    ASSERT_TRUE(s) << error;
    ProofStats stats;
    EXPECT_EQ(proofFaults(s->problem, s->oracle, 10, stats), std::vector<std::string>());

    // A second run finds nothing missing.
    std::ostringstream again;
    EXPECT_EQ(completeCommand({dir, 10}, again), 0);
    EXPECT_EQ(again.str(), "");
    fs::remove_all(dir);
}

}  // namespace
