// The text helpers every scene uses on the problem data, the favourites and the selection's
// numbers: cutting at a one-character delimiter, gluing with a separator, exact membership,
// reading a field as a decimal integer, and bounding a field text shown as a label.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The most of a field text one label shows: many screen lines' worth, yet small enough that a
// damaged problem with a huge text cannot stall the scene that draws it.
inline constexpr std::size_t kMaxLabelBytes = 512;

// The pieces of `text` between the occurrences of `delimiter`, in order. Empty pieces between two
// delimiters or before a leading one are kept; nothing follows a trailing delimiter; "" gives {}.
std::vector<std::string> split(const std::string& text, char delimiter);

// `items` in order with `separator` between each two (none at the end); {} gives "".
std::string join(const std::string& separator, const std::vector<std::string>& items);

// True when some element of `items` equals `text` byte for byte.
bool inArray(const std::string& text, const std::vector<std::string>& items);

// The decimal integer at the start of `text`: optional white space and sign, then digits; 0 when
// there are no digits. Values beyond the 32-bit range are clamped to it.
int leadingInt(const std::string& text);

// `text` when it is at most `maxBytes` long; else its start, cut where a UTF-8 character begins,
// followed by "…", in at most `maxBytes` bytes. A cut is logged, naming the text as `what`.
std::string labelText(const std::string& text, const char* what, std::size_t maxBytes = kMaxLabelBytes);
