// Problem-set documents for the browser's tests and benchmarks: the fifteen arrays, with the
// fields the browser shows given per problem and the others fixed.
#pragma once

#include <string>
#include <vector>

namespace browser_test {

struct Problem {
    std::string idx{};  // the QuestionIdx text
    int level = 2;
    std::string data{};  // QuestionData
    std::string location = "LT";
    std::string vod{};
    std::string subject{};  // empty: "Problem <idx>"
    std::string answers = "0_0_black";  // AnswerData
};

// Problems numbered first, first + 1, ... of one level.
std::vector<Problem> numbered(int count, int first = 1, int level = 2);

// The fifteen-array document of `problems`.
std::string document(const std::vector<Problem>& problems);

}  // namespace browser_test
