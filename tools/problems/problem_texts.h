// The texts of a generated problem: its title, its comment and the message of each line, in
// varied wording. Every choice takes the least used of its phrasings over the whole set, so
// that no sentence turns up in many problems.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/problems/completion.h"
#include "tools/problems/generator.h"

namespace problems {

// The sentences of a text, each without its end mark; a text without one is one sentence.
std::vector<std::string> sentencesOf(const std::string& text);

// How many problems use each sentence.
class SentenceUse {
public:
    void add(const std::set<std::string>& problemSentences);
    int count(const std::string& sentence) const;
    // The option whose most used sentence is used least, the first among equals after a rotation by `random`.
    const std::string& leastUsed(const std::vector<std::string>& options, Random& random) const;
    std::pair<std::string, int> mostUsed() const;

private:
    std::map<std::string, int> uses_;
};

struct ProblemTexts {
    std::string title;
    std::string comment;  // lines separated by newlines
    std::map<Point, std::string> messages;  // by the line's first move
};

ProblemTexts writeTexts(const Candidate& candidate, Theme theme, const std::vector<TreeLine>& lines,
                        const SentenceUse& use, Random& random);

// Every sentence of the texts, for `SentenceUse::add`.
std::set<std::string> sentencesOf(const ProblemTexts& texts);

}  // namespace problems
