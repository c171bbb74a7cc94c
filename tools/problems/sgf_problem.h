// One problem from one SGF source, following problems/FORMAT.md: setup, task, answer tree,
// marks, and the corner and size it is shown at (flipped into a corner when it needs to be).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/problems/oracle_file.h"
#include "tools/problems/problem.h"

namespace problems {

struct SourceProblem {
    Problem problem;
    OracleInfo oracle;
    std::string note;  // what the builder changed, e.g. a flip; empty when nothing
};

// The problem of an SGF text; nothing when it cannot become a problem that passes the check,
// with the reason in `error`.
std::optional<SourceProblem> problemFromSgf(std::string_view text, std::string& error);

}  // namespace problems
