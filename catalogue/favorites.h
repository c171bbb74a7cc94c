// The favourites text kept under "favorite_idx_list": QuestionIdx texts separated by ";", where
// a removed favourite leaves an empty element behind. Pure edits; the solve scene stores them.
#pragma once

#include <string>

// `stored` with ";" and `questionIdx` appended, less a ";" that would stand first.
std::string addFavoriteText(const std::string& stored, const std::string& questionIdx);

// `stored` split at ";" with the first element equal to `questionIdx` emptied, joined again.
std::string deleteFavoriteText(const std::string& stored, const std::string& questionIdx);

// True when an element of `stored`, split at ";", equals `questionIdx`.
bool isFavoriteText(const std::string& stored, const std::string& questionIdx);
