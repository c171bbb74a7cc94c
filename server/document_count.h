// The number of problems in a problem document, found without building its JSON tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace server {

// The length of the document's "QuestionIdx" array, its member looked up without regard to
// letter case as the game does (the first such member counts). Nothing when the document is
// not a JSON object, or has no such array. Accepts and refuses exactly the documents the
// game's JSON parser does, so the server never counts a document the game cannot read.
std::optional<std::size_t> documentProblemCount(std::string_view document);

// The same count of the first `size` bytes of the open file `fd`, read through a mapping of
// which only a few megabytes are resident at a time; nothing also when it cannot be mapped.
std::optional<std::size_t> documentFileProblemCount(int fd, std::size_t size);

}  // namespace server
