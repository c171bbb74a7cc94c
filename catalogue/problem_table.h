// The downloaded problem set read once: the fifteen field texts of every complete problem in one
// block of text, kept for every list build of the same document, so that a tab switch, a level
// change or a return from a problem only filters it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The members of a problem record, in the document's order; QuestionIdx is first.
inline constexpr std::array<const char*, 15> kProblemMembers = {
    "QuestionIdx", "QuestionData", "PyosikData", "QuestionOrd",   "QuestionOrdResult",
    "Subject",     "Content",      "Vod",        "Location",      "AppBadukpanSize",
    "Level",       "AnswerData",   "JungdapYN",  "JungdapShowYN", "AnswerPyosikData"};
inline constexpr std::size_t kLevelMember = 10;

class ProblemTable {
public:
    // Parses `document` and takes the field texts of its complete problems; the parse tree is
    // gone when this returns. What a list build would log about the document is kept in
    // warnings().
    explicit ProblemTable(std::string_view document);

    // Problems present in all fifteen arrays.
    std::size_t size() const { return problems_; }
    // The field text of `member` (an index into kProblemMembers) of problem i < size().
    std::string_view text(std::size_t i, std::size_t member) const {
        const std::size_t k = member * problems_ + i;
        const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
        return std::string_view(texts_).substr(begin, ends_[k] - begin);
    }
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::size_t problems_ = 0;
    std::string texts_;  // member by member, problem by problem
    std::vector<std::size_t> ends_;  // where each text of texts_ ends
    std::vector<std::string> warnings_;
};

// The table of `document`, made on the first call for it and kept until a call with another
// document replaces it.
const ProblemTable& problemTableOf(std::string_view document);
