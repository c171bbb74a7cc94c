// The fifteen field texts of one problem as the document carries them, and the conversion
// between them and the typed problem: every field format is built and read here only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/problems/problem.h"

namespace problems {

enum Field {
    QuestionIdx,
    QuestionData,
    PyosikData,
    QuestionOrd,
    QuestionOrdResult,
    Subject,
    Content,
    Vod,
    Location,
    AppBadukpanSize,
    Level,
    AnswerData,
    JungdapYN,
    JungdapShowYN,
    AnswerPyosikData,
    kFieldCount
};

inline constexpr std::array<std::string_view, kFieldCount> kFieldKeys = {
    "QuestionIdx", "QuestionData", "PyosikData", "QuestionOrd",   "QuestionOrdResult",
    "Subject",     "Content",      "Vod",        "Location",      "AppBadukpanSize",
    "Level",       "AnswerData",   "JungdapYN",  "JungdapShowYN", "AnswerPyosikData"};

// Fields the document writes as JSON numbers; all others are JSON strings.
inline bool isNumberField(int field) { return field == QuestionIdx || field == Level; }

using ProblemRecord = std::array<std::string, kFieldCount>;

ProblemRecord encode(const Problem& problem);

// Reads the field texts back; every malformed field adds one fault and `problem` is then
// only partly filled.
struct Decoded {
    Problem problem;
    std::vector<std::string> faults;
};
Decoded decode(const ProblemRecord& record);

// Why a free text (title, content line, link, message line) cannot travel in a field: it holds
// one of the document's separators, a quote or backslash (the field-text rule would alter
// them) or a control character, or is not UTF-8. Nothing when it is fine.
std::optional<std::string> textFault(std::string_view text);

// The text cut at every separator, empty pieces kept (an empty text is one empty piece).
std::vector<std::string> cut(std::string_view text, char separator);

}  // namespace problems
