// What the solver and the oracle need from a problem's source that the document does not carry:
// the stone of the group the task is about and, when the source names it, the region. Kept in
// OUT.oracle.json.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/problems/board_view.h"

namespace problems {

struct OracleInfo {
    std::optional<Point> target;  // in document coordinates (after any flip)
    std::optional<std::vector<Point>> region;  // the same; nothing: the solver decides it
};

using OracleInfos = std::map<int, OracleInfo>;  // by QuestionIdx

std::string writeOracleFile(const OracleInfos& infos);
// Nothing when the text is not an oracle file; `error` says why.
std::optional<OracleInfos> readOracleFile(std::string_view bytes, std::string& error);

}  // namespace problems
