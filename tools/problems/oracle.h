// GNU Go as a second, independent judge of the right lines beside the solver: where its
// life-and-death reading finds that the first move of a right line does not kill (or save) the
// target group, the disagreement is printed. GNU Go reads heuristically, so it cannot overrule
// the solver's proof.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/problems/gtp_engine.h"
#include "tools/problems/oracle_file.h"
#include "tools/problems/record.h"

namespace problems {

// GTP vertex of a point: column letter A..T without I, row number counted from the bottom.
std::string gtpVertex(Point p);

// Failures to ask the engine (and problems without a target), as faults; disagreements go to `notes`.
std::vector<std::string> oracleFaults(const std::vector<ProblemRecord>& records, const OracleInfos& infos,
                                      GtpEngine& engine, std::ostream& notes);

}  // namespace problems
