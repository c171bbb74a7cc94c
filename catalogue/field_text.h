// The text of one field of a problem: the element printed back to JSON with cJSON's formatted
// printer, with every double quote deleted. All problem data stays in this text form.
#pragma once

#include <cjson/cJSON.h>

#include <string>

// The field text of `item` (empty for null). Strings, integral numbers and the three literals are
// made directly, byte for byte as the printer would give them; everything else is printed.
std::string fieldText(const cJSON* item);
// The same appended to `out`, without a text of its own on the way.
void appendFieldText(std::string& out, const cJSON* item);

// The rule itself: cJSON_Print of `item`, every '"' deleted (empty for null or a failed print).
std::string printedFieldText(const cJSON* item);
