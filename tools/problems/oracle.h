// GNU Go as an independent judge of the right lines: its life-and-death reading must agree
// that the first move of every right line kills (or saves) the problem's target group.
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

// Faults of the problems as the engine judges them; problems the source marks as not judgeable
// are skipped with a note in `notes`, and more than one in ten of them is itself a fault.
std::vector<std::string> oracleFaults(const std::vector<ProblemRecord>& records, const OracleInfos& infos,
                                      GtpEngine& engine, std::ostream& notes);

}  // namespace problems
