// Reading a whole file of the problem tools' inputs (SGF sources, documents, side files).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace problems {

// The file's bytes as they stand; nothing when it cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace problems
