// The document key: a change of any one byte, wherever it falls among the hash's stripes and
// runs of stripes, or in the bytes after the last whole stripe, gives another key.
#include "catalogue/document_key.h"

#include <gtest/gtest.h>

#include <string>

TEST(DocumentKey, AnyOneByteChangedGivesAnotherKey) {
    std::string text(5000, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
    const DocumentKey original = keyOf(text);
    EXPECT_EQ(keyOf(std::string(text)), original);
    for (const std::size_t at : {0, 7, 8, 63, 64, 1023, 1024, 2047, 4095, 4096, 4959, 4960, 4999}) {
        std::string changed = text;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        EXPECT_NE(keyOf(changed), original) << "byte " << at;
    }
    std::string swapped = text;
    std::swap_ranges(swapped.begin() + 1024, swapped.begin() + 1032, swapped.begin() + 1032);
    EXPECT_NE(keyOf(swapped), original) << "two words swapped";
    EXPECT_NE(keyOf(text.substr(0, 4999)), original) << "one byte shorter";
}
