// Telling a text apart from the one a kept table was read from, by its length and a hash of all
// its bytes: every list build makes the pass, so it must cost a small part of a parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct DocumentKey {
    std::size_t length = 0;
    std::uint64_t hash = 0;
    bool operator==(const DocumentKey&) const = default;
};

DocumentKey keyOf(std::string_view text);
