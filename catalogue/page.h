// Settling the page a new list scene opens on: the selection's size, the repaired page keys and
// the page of the current tab.
#pragma once

#include "catalogue/selection.h"

#include <cstdint>
#include <optional>

// Sets the shared question_count from `columns`, raises each of the three stored page keys below
// 1 to 1, lowers the current tab's key to the page count (ceil(count / page_size), 0 for an empty
// selection) and returns that key's value: the page to pass to create_question_list. Returns none
// in the RANDOM tab, which shows no page. A page_size below 1 counts as 1.
std::optional<std::int32_t> settlePage(const CatalogueColumns& columns, std::int32_t page_size);
