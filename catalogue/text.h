// The text helpers every scene uses on the problem data, the favourites and the selection's
// numbers: cutting at a one-character delimiter, gluing with a separator, exact membership, and
// reading a field as a decimal integer.
#pragma once

#include <string>
#include <vector>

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
