// The downloaded problem set read once: the fifteen field texts of every complete problem, each
// member's in one block of text, kept for every list build of the same document, so that a tab switch, a level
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
        const std::vector<std::size_t>& ends = ends_[member];
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(texts_[member]).substr(begin, ends[i] - begin);
    }
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::size_t problems_ = 0;
    // For each member: the texts of its problems one after another, and where each ends.
    std::array<std::string, kProblemMembers.size()> texts_;
    std::array<std::vector<std::size_t>, kProblemMembers.size()> ends_;
    std::vector<std::string> warnings_;
};

// The kept table of a text, with the document it was read from: the text up to its first zero
// byte, where the parser stops.
struct KeptProblemTable {
    const ProblemTable& table;
    std::string_view document;
    // Numbers the tables made: what is built from a table holds while the number is the same.
    std::uint64_t generation;
};

// The table of `text`, made on the first call for it and kept until a call with another text
// replaces it.
KeptProblemTable problemTableOf(const std::string& text);
