// Reading the problem set once. The arrays are linked lists, so each is walked with its
// child/next pointers (indexing them would be quadratic). The tree lives in an arena that the
// parser fills in the order of the text; the members are taken in that order too, each member's
// texts in one block of their own, and the arena gives back what lies behind each member as soon
// as its texts are taken, so the tree shrinks while the texts grow and the two are never both
// whole.
#include "catalogue/problem_table.h"

#include "catalogue/document_key.h"
#include "catalogue/field_text.h"
#include "catalogue/json_arena.h"
#include "engine/prefault.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// How many elements an array has, and about what their field texts take: exact for strings
// without escapes, which nearly all are.
struct Measure {
    std::size_t elements = 0;
    std::size_t textBytes = 0;
};

Measure measure(const cJSON* array) {
    Measure m;
    for (const cJSON* item = array->child; item; item = item->next, ++m.elements)
        m.textBytes += cJSON_IsString(item) && item->valuestring ? std::strlen(item->valuestring) : 24;
    return m;
}

}  // namespace

ProblemTable::ProblemTable(std::string_view document) {
    JsonArena arena;
    // The parse stops at the end of the view as the C parser stops at a zero byte: the byte
    // after the view is the string's terminator or the first zero byte of the text.
    const cJSON* root = arena.parse(document.data(), document.size() + 1);
    if (!root) {
        warnings_.push_back(arena.exhausted() ? "problem set does not fit in memory: no problems are listed"
                                              : "problem set is not valid JSON: no problems are listed");
        return;
    }
    if (!cJSON_IsObject(root)) {
        warnings_.push_back("problem set is not a JSON object: no problems are listed");
        return;
    }
    std::array<const cJSON*, kProblemMembers.size()> arrays{};
    for (std::size_t k = 0; k < kProblemMembers.size(); ++k) {
        arrays[k] = cJSON_GetObjectItem(root, kProblemMembers[k]);
        if (!cJSON_IsArray(arrays[k])) {
            warnings_.push_back(std::string("problem set has no array \"") + kProblemMembers[k] +
                                "\": no problems are listed");
            return;
        }
    }

    // The members in the order of the text, which is the order of their blocks in the arena.
    // Each is walked twice: once to measure it, once to take its texts; the problems that some
    // array lacks are cut off at the end.
    std::vector<std::size_t> order;
    for (const cJSON* member = root->child; member; member = member->next)
        for (std::size_t k = 0; k < kProblemMembers.size(); ++k)
            if (arrays[k] == member) order.push_back(k);
    std::array<std::size_t, kProblemMembers.size()> lengths{};
    for (std::size_t n = 0; n < order.size(); ++n) {
        const std::size_t k = order[n];
        const Measure m = measure(arrays[k]);
        lengths[k] = m.elements;
        texts_[k].reserve(m.textBytes);
        engine::prefaultForWriting(texts_[k].data(), texts_[k].capacity());
        ends_[k].reserve(m.elements);
        for (const cJSON* item = arrays[k]->child; item; item = item->next) {
            appendFieldText(texts_[k], item);
            ends_[k].push_back(texts_[k].size());
        }
        if (n + 1 < order.size()) arena.releaseBefore(arrays[order[n + 1]]);
    }

    problems_ = *std::min_element(lengths.begin(), lengths.end());
    if (lengths[0] > problems_) {
        const std::size_t shortest =
            static_cast<std::size_t>(std::find(lengths.begin() + 1, lengths.end(), problems_) - lengths.begin());
        warnings_.push_back(std::string("problem set array \"") + kProblemMembers[shortest] + "\" ends after " +
                            std::to_string(problems_) + " problems: the rest are left out");
    }
    for (std::size_t k = 0; k < kProblemMembers.size(); ++k) {
        if (lengths[k] == problems_) continue;
        texts_[k].resize(problems_ == 0 ? 0 : ends_[k][problems_ - 1]);
        texts_[k].shrink_to_fit();
        ends_[k].resize(problems_);
        ends_[k].shrink_to_fit();
    }
}

KeptProblemTable problemTableOf(const std::string& text) {
    static std::unique_ptr<ProblemTable> kept;
    static DocumentKey keptKey;
    static std::size_t keptLength = 0;
    static std::uint64_t generation = 0;
    // The key covers the whole text, also what follows a zero byte: a change there alone reads
    // the same document again, which costs a parse but no second pass over every build's text.
    const DocumentKey key = keyOf(text);
    if (!kept || !(key == keptKey)) {
        kept.reset();  // the old set goes before the new one is parsed
        keptLength = std::min(text.find('\0'), text.size());
        kept = std::make_unique<ProblemTable>(std::string_view(text.data(), keptLength));
        keptKey = key;
        ++generation;
    }
    return {*kept, std::string_view(text.data(), keptLength), generation};
}
