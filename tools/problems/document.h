// The server document: fifteen parallel JSON arrays, one element per problem. Written here,
// and read back the way the game reads it (cJSON, case-insensitive member lookup, field texts
// made by printing each element and deleting every double quote).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/problems/record.h"

namespace problems {

// The document text of the problems, in the order given.
std::string writeDocument(const std::vector<ProblemRecord>& records);

struct ReadDocument {
    std::vector<ProblemRecord> records;
    std::vector<std::string> faults;  // structural: not JSON, a member missing, arrays of other lengths
};
ReadDocument readDocument(std::string_view bytes);

// A JSON string literal of the text, quotes included.
std::string jsonString(std::string_view text);

// Files written beside the document: OUT.count (the number of problems, for static servers)
// and OUT.oracle.json (what the oracle needs from the sources).
std::filesystem::path countPath(const std::filesystem::path& document);
std::filesystem::path oraclePath(const std::filesystem::path& document);

}  // namespace problems
