// Checker: one broken field per fault kind on a good problem, and broken documents.
#include "tools/problems/checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/problems/document.h"
#include "tools/problems/sgf_problem.h"

namespace {

using namespace problems;

ProblemRecord goodRecord() {
    std::ifstream in(std::filesystem::path(PROBLEM_FIXTURES) / "kill.sgf");
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<SourceProblem> p = problemFromSgf(text.str(), error);
    EXPECT_TRUE(p) << error;
    return encode(p.value_or(SourceProblem{}).problem);
}

bool hasFault(const std::vector<std::string>& faults, const std::string& text) {
    for (const std::string& f : faults)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

std::string all(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

TEST(Checker, AGoodProblemHasNoFault) { EXPECT_EQ(all(checkProblem(goodRecord())), ""); }

TEST(Checker, FindsEachKindOfFault) {
    const std::string line1 = "0_1_black,0_2_white,0_0_black";
    const std::string rest = ";0_1_black,0_0_white,0_2_black;0_0_black,0_1_white;0_2_black,0_1_white";
    struct Case {
        Field field;
        std::string text;
        const char* fault;
    } cases[] = {
        {QuestionIdx, "x", "QuestionIdx 'x' is not a positive number"},
        {Level, "4", "Level '4' is not 1, 2 or 3"},
        {QuestionOrd, "Black", "QuestionOrd 'Black' is not black or white"},
        {QuestionOrdResult, "3", "QuestionOrdResult '3' is not 1 or 2"},
        {Location, "lt", "Location 'lt' is not LT, RT, LB or RB"},
        {AppBadukpanSize, "XL", "AppBadukpanSize 'XL' is not L, M, S or X"},
        {Subject, "a\\\\b", "Subject 'a\\\\b' contains '\\'"},
        {Content, "one;two@three", "Content line 'two@three' contains '@'"},
        {Subject, "\xc8\xe6\xbc\xb1", "is not UTF-8"},
        {Subject, "\xed\xa0\x80", "is not UTF-8"},
        {Vod, "www.example.com", "Vod 'www.example.com' is not an http or https link"},
        {QuestionData, "2_0_blue", "QuestionData entry '2_0_blue' is malformed"},
        {QuestionData, "", "QuestionData has no stone"},
        {Location, "RB", "QuestionData stone 2_0 lies outside the RB board window"},
        {QuestionData, "0_10_black,2_0_black", "QuestionData stone 0_10 is not visible at size L"},
        {QuestionData, "2_0_black,2_0_white", "QuestionData has two stones on 2_0"},
        {PyosikData, "0_1_x_f", "PyosikData entry '0_1_x_f' is malformed"},
        {PyosikData, "11_11_x_a", "PyosikData mark 11_11 is not visible at size L"},
        {AnswerData, "", "AnswerData has no answer line"},
        {AnswerData, "0_1_black,0_2;" + rest.substr(1), "answer line 1 move entry '0_2' is malformed"},
        {AnswerData, "0_1_white,0_2_black,0_0_white" + rest, "answer line 1 move 1 has the wrong colour"},
        {AnswerData, "0_1_black,0_1_white" + rest, "answer line 1: move 2 (0_1) is illegal: the point is taken"},
        {AnswerData, line1 + ";" + line1 + rest.substr(rest.find(";0_0")), "answer line 1 repeats answer line 2"},
        {JungdapYN, "1;1;0", "JungdapYN has 3 codes for 4 answer lines"},
        {JungdapYN, "1;9;0;3", "answer line 2 has the result code '9', not 0 to 3"},
        {JungdapYN, "2;2;0;3", "JungdapYN has no right line (code 1)"},
        {JungdapShowYN, "Y;N;N", "JungdapShowYN has 3 flags for 4 answer lines"},
        {JungdapShowYN, "Y;N;N;y", "answer line 4 has the show flag 'y', not Y or N"},
        {AnswerPyosikData, "##", "AnswerPyosikData has 3 mark sets for 4 answer lines"},
        {AnswerPyosikData, "0_2_x_a;0_1;1###",
         "answer line 1 mark entry '0_2_x_a;0_1;1' does not have four ';' fields"},
        {AnswerPyosikData, "0_2_x_a;0_1;2;msg###", "answer line 1 has a mark for move 2 at 0_1, which is not a move"},
        {AnswerPyosikData, "#0_2_x_a;0_1;1;##", "answer line 2 mark entry '0_2_x_a;0_1;1;' has an empty message"},
        {AnswerPyosikData, "0_2_x_a;0_1;1;a@b,0_0_x_b;0_1;1;c###", "answer line 1 has marks with different messages"},
        {AnswerPyosikData, "###12_12_x_a;0_1;1;msg", "answer line 4 mark 12_12 lies outside the LT board window"},
    };
    for (const Case& c : cases) {
        ProblemRecord r = goodRecord();
        r[c.field] = c.text;
        std::vector<std::string> faults = checkProblem(r);
        EXPECT_TRUE(hasFault(faults, c.fault)) << kFieldKeys[c.field] << " = " << c.text << ":" << all(faults);
    }
}

TEST(Checker, FindsBrokenDocuments) {
    ProblemRecord a = goodRecord(), b = goodRecord();
    b[QuestionIdx] = "3";
    std::string twoInWrongOrder = writeDocument({a, b});
    std::string repeated = writeDocument({a, a});
    std::string shortArray = writeDocument({a, a});
    shortArray.replace(shortArray.find("\"Vod\":[\"\",\"\"]"), 13, "\"Vod\":[\"\"]");
    std::string noArray = writeDocument({a});
    noArray.replace(noArray.find("\"Vod\""), 5, "\"Video\"");
    struct Case {
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"{\"QuestionIdx\":[1]", "the document is not a JSON object"},
        {"[]", "the document is not a JSON object"},
        {noArray, "the document has no array \"Vod\""},
        {shortArray, "array \"Vod\" has 1 elements, \"QuestionIdx\" 2"},
        {repeated, "QuestionIdx 7 (element 1): repeats the number before it"},
        {twoInWrongOrder, "QuestionIdx 3 (element 1): is out of order"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = checkDocument(c.bytes);
        EXPECT_TRUE(hasFault(faults, c.fault)) << c.bytes.substr(0, 60) << ":" << all(faults);
    }
}

TEST(Checker, ReadsFieldTextsAsTheGameDoes) {
    // Numbers and strings of the same digits give the same text; keys match in any letter case.
    ProblemRecord r = goodRecord();
    std::string doc = writeDocument({r});
    doc.replace(doc.find("\"QuestionIdx\":[7]"), 17, "\"questionidx\":[\"7\"]");
    ReadDocument read = readDocument(doc);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0], r);
    EXPECT_TRUE(checkDocument(doc).empty());
}

}  // namespace
