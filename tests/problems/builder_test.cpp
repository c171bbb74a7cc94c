// Builder: SGF fixtures to field texts, the builder's refusals, and the build command's files.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/problems/checker.h"
#include "tools/problems/commands.h"
#include "tools/problems/document.h"
#include "tools/problems/sgf_problem.h"

namespace {

using namespace problems;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

SourceProblem fixture(const char* name) {
    std::string error;
    std::optional<SourceProblem> p = problemFromSgf(readFile(fs::path(PROBLEM_FIXTURES) / name), error);
    EXPECT_TRUE(p) << name << ": " << error;
    return p.value_or(SourceProblem{});
}

TEST(Builder, VariationsLabelsAndComments) {
    SourceProblem s = fixture("kill.sgf");
    ProblemRecord r = encode(s.problem);
    const std::string marks =
        "0_2_x_a;0_1;1;Black takes the vital point.@White cannot make two eyes.,"
        "0_0_x_b;0_1;1;Black takes the vital point.@White cannot make two eyes.";
    ProblemRecord expected = {
        "7",
        "2_0_black,2_1_black,2_2_black,2_3_black,2_4_black,1_4_black,0_4_black,"
        "1_0_white,1_1_white,1_2_white,1_3_white,0_3_white",
        "",
        "black",
        "2",
        "Vital point of three",
        "Black to kill.;Three spaces in a row have one vital point.",
        "",
        "LT",
        "L",
        "3",
        "0_1_black,0_2_white,0_0_black;0_1_black,0_0_white,0_2_black;0_0_black,0_1_white;0_2_black,0_1_white",
        "1;1;0;3",
        "Y;N;N;Y",
        marks + "#" + marks + "##"};
    for (int f = 0; f < kFieldCount; ++f) EXPECT_EQ(r[f], expected[f]) << kFieldKeys[f];
    EXPECT_EQ(s.oracle.target, (Point{1, 1}));
    EXPECT_EQ(s.note, "");
}

TEST(Builder, SetupMarkupMarksAndLink) {
    ProblemRecord r = encode(fixture("live_markup.sgf").problem);
    EXPECT_EQ(r[QuestionData],
              "2_0_semo_black,2_1_black,2_2_black,2_3_black,2_4_black,1_4_black,0_4_black,"
              "1_0_white,1_1_white,1_2_white,1_3_round_white,0_3_white");
    EXPECT_EQ(r[PyosikData], "0_1_x_a");
    EXPECT_EQ(r[QuestionOrd], "white");
    EXPECT_EQ(r[QuestionOrdResult], "1");
    EXPECT_EQ(r[Vod], "https://example.com/lesson");
    EXPECT_EQ(r[Level], "1");
    EXPECT_EQ(r[AnswerData], "0_1_white;0_0_white,0_1_black");
    EXPECT_EQ(r[JungdapYN], "1;0");
    EXPECT_EQ(r[JungdapShowYN], "Y;N");
    EXPECT_EQ(r[AnswerPyosikData], "#");
}

TEST(Builder, FlipsAProblemIntoACorner) {
    SourceProblem s = fixture("flip.sgf");
    ProblemRecord r = encode(s.problem);
    EXPECT_EQ(r[QuestionData],
              "2_18_black,2_17_black,2_16_black,2_15_black,2_14_black,1_14_black,0_14_black,0_6_black,"
              "1_18_white,1_17_white,1_16_white,1_15_white,0_15_white");
    EXPECT_EQ(r[AnswerData], "0_17_black,0_16_white,0_18_black");
    EXPECT_EQ(r[AnswerPyosikData], "0_16_x_c;0_17;1;msg");
    EXPECT_EQ(r[Location], "RT");
    EXPECT_EQ(r[AppBadukpanSize], "X");
    EXPECT_EQ(s.oracle.target, (Point{1, 17}));
    EXPECT_EQ(s.note, "mirrored left to right into the RT corner");
}

TEST(Builder, FieldTextsSurviveTheDocument) {
    std::vector<ProblemRecord> records;
    for (const char* name : {"live_markup.sgf", "kill.sgf", "flip.sgf"})
        records.push_back(encode(fixture(name).problem));
    ReadDocument doc = readDocument(writeDocument(records));
    EXPECT_TRUE(doc.faults.empty());
    EXPECT_EQ(doc.records, records);
    for (const ProblemRecord& r : records) EXPECT_EQ(encode(decode(r).problem), r);
}

TEST(Builder, RefusesBadSources) {
    const std::string base =
        "(;GM[1]SZ[19]QI[5]LV[3]GN[T]PL[B]TK[kill]AW[ab][bb][cb][db][da]AB[ac][bc][cc][dc][ec][eb][ea]TG[bb]"
        ";B[ba];W[ca];B[aa]RC[1])";
    struct Case {
        std::vector<std::pair<std::string, std::string>> edits;
        const char* reason;
    } cases[] = {
        {{{"(;GM", ";GM"}}, "not valid SGF: line 1: expected '('"},
        {{{"QI[5]", ""}}, "the root has no QI"},
        {{{"QI[5]", "QI[0]"}}, "QI '0' is not a positive number"},
        {{{"LV[3]", "LV[4]"}}, "LV must be 1, 2 or 3"},
        {{{"PL[B]", ""}}, "the root has no PL"},
        {{{"TK[kill]", "TK[win]"}}, "TK must be live or kill"},
        {{{"SZ[19]", "SZ[13]"}}, "SZ is not 19"},
        {{{"SZ[19]", "SZ[19]CA[EUC-KR]"}}, "CA is not UTF-8"},
        {{{"GN[T]", "GN[a;b]"}}, "Subject 'a;b' contains ';'"},
        {{{"GN[T]", "GN[say \"hi\"]"}}, "contains '\"'"},
        {{{"GN[T]", "GN[T]VD[ftp://x]"}}, "is not an http or https link"},
        {{{"B[aa]RC", "B[at]RC"}}, "B names a point off the 19 x 19 board"},
        {{{"B[aa]RC", "B[]RC"}}, "a pass or malformed move"},
        {{{"AB[ac]", "AB[ss][ac]"}}, "too large for any corner window: rows 0 to 18, columns 0 to 18"},
        {{{"TG[bb]", "TG[ac]"}}, "TG must be a white stone"},
        {{{"TG[bb]", "TG[aa]"}}, "TG marks a point without a setup stone"},
        {{{"TG[bb]", ""}}, "the root has no TG"},
        {{{"TG[bb]", "TG[bb]OS[seki]"}}, "OS is no longer accepted"},
        {{{"TG[bb]", "TG[bb]RG[aa:z]"}}, "RG has a value that is not a point"},
        {{{"TG[bb]", "TG[bb]TH[snap \"back]"}}, "TH 'snap \"back' is not a known theme"},
        {{{";W[ca]", ";B[ca]"}}, "answer line 1 move 2 has the wrong colour"},
        {{{";B[aa]", ";B[ca]"}}, "answer line 1: move 3 (0_2) is illegal: the point is taken"},
        {{{";B[ba]", ";B[ba]RC[1]"}}, "RC and SH belong on the last node of a line"},
        {{{"RC[1]", "RC[0]"}}, "no right line"},
        {{{";B[ba]", ";B[ba]LB[ca:A]C[a#b]"}}, "message 'a#b' contains '#'"},
        {{{";B[ba]", ";B[ba]LB[ca:F]"}}, "LB label 'F' is not A to E"},
        {{{";B[ba]", ";B[ba]LB[ca:A]C[one]"}, {";B[aa]", ";B[aa]LB[ba:B]C[two]"}}, "marks with different messages"},
        {{{";W[ca]", ";W[ca]AB[ss]"}}, "AB is only allowed in the root node"},
        {{{";W[ca];B[aa]RC[1]", "(;W[ca];B[aa]RC[1])(;C[no move])"}}, "is the start of answer line"},
    };
    for (const Case& c : cases) {
        std::string sgf = base;
        for (const auto& [from, to] : c.edits) {
            size_t at = sgf.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            sgf.replace(at, from.size(), to);
        }
        std::string error;
        EXPECT_FALSE(problemFromSgf(sgf, error)) << sgf;
        EXPECT_NE(error.find(c.reason), std::string::npos) << sgf << "\n gave: " << error;
    }
    std::string error;
    EXPECT_TRUE(problemFromSgf(base, error)) << error;
}

class BuildCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pellando-build-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "src" / "set");
        for (const char* name : {"kill.sgf", "live_markup.sgf", "flip.sgf"})
            fs::copy_file(fs::path(PROBLEM_FIXTURES) / name, dir / "src" / "set" / name);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const fs::path& name, const std::string& text) { std::ofstream(dir / "src" / name) << text; }
    int build(bool strict, std::string& log) {
        std::ostringstream out;
        int rc = buildCommand({dir / "src", dir / "out.json", strict}, out);
        log = out.str();
        return rc;
    }
    fs::path dir;
};

TEST_F(BuildCommand, LeavesOutBadFilesAndWritesTheRest) {
    write("broken.sgf", "(;GM[1]");
    fs::create_directories(dir / "src" / "advanced");
    fs::copy_file(dir / "src" / "set" / "kill.sgf", dir / "src" / "advanced" / "misplaced.sgf");
    fs::copy_file(dir / "src" / "set" / "kill.sgf", dir / "src" / "zz_again.sgf");
    std::string log;
    EXPECT_EQ(build(false, log), 0) << log;
    EXPECT_NE(log.find("broken.sgf: left out: not valid SGF"), std::string::npos) << log;
    EXPECT_NE(log.find("zz_again.sgf: left out: QI 7 is already used by set/kill.sgf"), std::string::npos) << log;
    EXPECT_NE(log.find("set/flip.sgf: mirrored left to right into the RT corner"), std::string::npos) << log;
    EXPECT_NE(log.find("advanced/misplaced.sgf: left out: LV 3 does not belong in the folder advanced"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("built 3 problems from 6 files"), std::string::npos) << log;
    EXPECT_EQ(build(true, log), 1) << "a strict build fails on left-out files";

    // The game's reader: cJSON, members by name in any letter case, numbers where numbers are due.
    std::string bytes = readFile(dir / "out.json");
    cJSON* root = cJSON_Parse(bytes.c_str());
    ASSERT_TRUE(root);
    const cJSON* idx = cJSON_GetObjectItem(root, "questionidx");
    ASSERT_TRUE(cJSON_IsArray(idx));
    std::vector<int> numbers;
    const cJSON* e;
    cJSON_ArrayForEach(e, idx) numbers.push_back(cJSON_IsNumber(e) ? e->valueint : -1);
    EXPECT_EQ(numbers, (std::vector{3, 7, 12}));
    EXPECT_TRUE(cJSON_IsNumber(cJSON_GetArrayItem(cJSON_GetObjectItem(root, "Level"), 0)));
    EXPECT_TRUE(cJSON_IsString(cJSON_GetArrayItem(cJSON_GetObjectItem(root, "Subject"), 0)));
    cJSON_Delete(root);

    EXPECT_EQ(readFile(dir / "out.count"), "3");
    EXPECT_TRUE(checkDocument(bytes).empty());
    std::string error;
    std::optional<OracleInfos> oracle = readOracleFile(readFile(dir / "out.oracle.json"), error);
    ASSERT_TRUE(oracle) << error;
    EXPECT_EQ(oracle->at(12).target, (Point{1, 17}));
    EXPECT_EQ(oracle->at(7).theme, "vital-point");
    EXPECT_EQ(oracle->at(12).theme, "");
}

TEST_F(BuildCommand, AnEmptyFolderMakesAnEmptyDocument) {
    fs::remove_all(dir / "src" / "set");
    std::string log;
    EXPECT_EQ(build(true, log), 0) << log;
    EXPECT_EQ(readFile(dir / "out.count"), "0");
    ReadDocument doc = readDocument(readFile(dir / "out.json"));
    EXPECT_TRUE(doc.faults.empty());
    EXPECT_TRUE(doc.records.empty());
}

}  // namespace
