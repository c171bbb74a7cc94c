// Edits of the favourites text.
#include "catalogue/favorites.h"

#include "catalogue/text.h"

#include <algorithm>
#include <vector>

std::string addFavoriteText(const std::string& stored, const std::string& questionIdx) {
    std::string text = stored + ";" + questionIdx;
    if (text.front() == ';') text.erase(0, 1);
    return text;
}

std::string deleteFavoriteText(const std::string& stored, const std::string& questionIdx) {
    std::vector<std::string> entries = split(stored, ';');
    const auto found = std::find(entries.begin(), entries.end(), questionIdx);
    if (found != entries.end()) found->clear();
    return join(";", entries);
}

bool isFavoriteText(const std::string& stored, const std::string& questionIdx) {
    return inArray(questionIdx, split(stored, ';'));
}
