// Building the test documents.
#include "tests/browser/documents.h"

namespace browser_test {

// Turns a handful of problems into the JSON text that the list scene loads. numbered makes the
// problems, for example 121, 122 and 123 for a count of 3 from 121, and document writes them as
// one object of parallel arrays, where entry i of every array belongs to problem i.
std::vector<Problem> numbered(int count, int first, int level) {
    std::vector<Problem> problems;
    for (int i = 0; i < count; ++i) problems.push_back({.idx = std::to_string(first + i), .level = level});
    return problems;
}

std::string document(const std::vector<Problem>& problems) {
    // Writes one "key":[...] member with each value in quotes, the level included; no problems
    // give an empty array. Values are copied unescaped, so a quote or backslash in a field would
    // break the document.
    auto array = [&](const char* key, auto field) {
        std::string out = std::string("\"") + key + "\":[";
        for (std::size_t i = 0; i < problems.size(); ++i) out += (i ? ",\"" : "\"") + field(problems[i]) + "\"";
        return out + "]";
    };
    // Gives a field that ignores its problem, so a constant array still gets one entry per
    // problem.
    auto fixed = [](const char* text) { return [text](const Problem&) { return std::string(text); }; };
    return "{" + array("QuestionIdx", [](const Problem& p) { return p.idx; }) + "," +
           array("QuestionData", [](const Problem& p) { return p.data; }) + "," + array("PyosikData", fixed("")) + "," +
           array("QuestionOrd", fixed("black")) + "," + array("QuestionOrdResult", fixed("1")) + "," +
           array("Subject", [](const Problem& p) { return p.subject.empty() ? "Problem " + p.idx : p.subject; }) + "," +
           array("Content", fixed("Black to live")) + "," + array("Vod", [](const Problem& p) { return p.vod; }) + "," +
           array("Location", [](const Problem& p) { return p.location; }) + "," + array("AppBadukpanSize", fixed("S")) +
           "," + array("Level", [](const Problem& p) { return std::to_string(p.level); }) + "," +
           array("AnswerData", [](const Problem& p) { return p.answers; }) + "," + array("JungdapYN", fixed("Y")) +
           "," + array("JungdapShowYN", fixed("Y")) + "," + array("AnswerPyosikData", fixed("")) + "}";
}

}  // namespace browser_test
