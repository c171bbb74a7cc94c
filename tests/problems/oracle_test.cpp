// The GNU Go oracle: vertices, an engine that fails, a confirmed problem, and a disagreement.
#include "tools/problems/oracle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/problems/sgf_problem.h"

namespace {

using namespace problems;

std::optional<SourceProblem> fixture(const char* name) {
    std::ifstream in(std::filesystem::path(PROBLEM_FIXTURES) / name);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    return problemFromSgf(text.str(), error);
}

std::unique_ptr<GtpEngine> gnugo() {
    std::string program = findGnugo(""), error;
    if (access(program.c_str(), X_OK) != 0) return nullptr;
    return GtpEngine::start(program, error);
}

TEST(Oracle, NamesVerticesTheGtpWay) {
    EXPECT_EQ(gtpVertex({0, 0}), "A19");
    EXPECT_EQ(gtpVertex({18, 18}), "T1");
    EXPECT_EQ(gtpVertex({3, 8}), "J16");  // no column I
}

TEST(Oracle, RefusesAProgramThatDoesNotSpeakGtp) {
    std::string error;
    EXPECT_FALSE(GtpEngine::start("/bin/false", error));
    EXPECT_EQ(error, "/bin/false does not speak GTP: the engine has stopped");
}

TEST(Oracle, JudgesRightLines) {
    std::unique_ptr<GtpEngine> engine = gnugo();
    if (!engine) GTEST_SKIP() << "GNU Go is not installed";
    std::vector<ProblemRecord> records;
    OracleInfos infos;
    for (const char* name : {"kill.sgf", "live_markup.sgf", "flip.sgf"}) {
        std::optional<SourceProblem> s = fixture(name);
        ASSERT_TRUE(s) << name;
        records.push_back(encode(s->problem));
        infos[s->problem.questionIdx] = s->oracle;
    }
    std::ostringstream notes;
    EXPECT_EQ(oracleFaults(records, infos, *engine, notes), std::vector<std::string>());

    // A right line that starts on the corner point instead of the vital point is refuted.
    records[0][AnswerData] =
        "0_0_black,0_1_white;0_1_black,0_0_white,0_2_black;0_0_black,0_1_white;0_2_black,0_1_white";
    records[0][JungdapYN] = "1;0;0;3";
    EXPECT_EQ(oracleFaults(records, infos, *engine, notes), std::vector<std::string>());
    EXPECT_EQ(notes.str(),
              "QuestionIdx 7: GNU Go disagrees: it finds that the right move A19 does not kill the group at B18 "
              "(owl_does_attack A19 B18 = 0)\n");
    infos.erase(7);
    EXPECT_EQ(oracleFaults(records, infos, *engine, notes),
              std::vector<std::string>{"QuestionIdx 7: oracle: no target stone in the oracle file"});
}

}  // namespace
