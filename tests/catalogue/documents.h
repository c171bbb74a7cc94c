// Small problem-set documents for the catalogue tests, and a fixture with a fresh shared state
// and an empty memory store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One problem as raw JSON values; every other field is the string "<Key>-<QuestionIdx text>".
struct ProblemJson {
    std::string idx;  // e.g. "12" (a number) or "\"12\"" (a string)
    std::string level;  // e.g. "3" or "\"x\""
};

// The fifteen member names, in record order.
extern const std::vector<std::string> kMemberNames;

// A document with the fifteen arrays of `problems`.
std::string problemSet(const std::vector<ProblemJson>& problems);

// Resets the shared state and installs an empty memory store.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override;
};
