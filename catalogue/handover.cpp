// The hand-over arrays and the copies into the shared state's current-problem texts.
#include "catalogue/handover.h"

#include "app/data_singleton.h"
#include "catalogue/kept_selection.h"
#include "engine/clock.h"
#include "engine/log.h"

#include <array>

#define PELLANDO_DEFINE_HANDOVER_ARRAY(column, array) std::vector<std::string> param_##array##_arr;
PELLANDO_HANDOVER_COLUMNS(PELLANDO_DEFINE_HANDOVER_ARRAY, PELLANDO_NO_SEPARATOR)
PELLANDO_HANDOVER_RIDER(PELLANDO_DEFINE_HANDOVER_ARRAY)
#undef PELLANDO_DEFINE_HANDOVER_ARRAY

namespace {

using Texts = std::vector<std::string>;
using Columns13 = std::array<const Texts*, kHandoverColumnCount>;

// The current-problem texts that the thirteen hand-over arrays feed, in hand-over order.
std::array<std::string*, kHandoverColumnCount> handedOverTexts(DataSingleton* d) {
#define PELLANDO_CURRENT_TEXT(column, array) &d->cur_##column
    return {PELLANDO_HANDOVER_COLUMNS(PELLANDO_CURRENT_TEXT, PELLANDO_COMMA)};
#undef PELLANDO_CURRENT_TEXT
}

Columns13 handedOverColumns(const CatalogueColumns& c) {
#define PELLANDO_SELECTION_COLUMN(column, array) &c.sel_##column
    return {PELLANDO_HANDOVER_COLUMNS(PELLANDO_SELECTION_COLUMN, PELLANDO_COMMA)};
#undef PELLANDO_SELECTION_COLUMN
}

bool allHold(std::size_t i, const Columns13& arrays, const Texts* extra = nullptr) {
    bool hold = !extra || i < extra->size();
    for (const Texts* array : arrays) hold = hold && i < array->size();
    if (!hold)
        engine::log("catalogue", "problem " + std::to_string(i) + " is outside the selection: nothing is opened",
                    engine::LogLevel::Warning);
    return hold;
}

void copyHandedOver(std::size_t i, const Columns13& arrays) {
    const auto texts = handedOverTexts(DataSingleton::getInstance());
    for (std::size_t k = 0; k < arrays.size(); ++k) *texts[k] = (*arrays[k])[i];
}

}  // namespace

bool setCurrentProblem(const CatalogueColumns& c, std::size_t i) {
    const Columns13 columns = handedOverColumns(c);
    if (!allHold(i, columns, &c.sel_QuestionOrdResult)) return false;
    copyHandedOver(i, columns);
    DataSingleton* d = DataSingleton::getInstance();
    d->cur_QuestionOrdResult = c.sel_QuestionOrdResult[i];
    d->question_index = static_cast<std::int32_t>(i);
    return true;
}

HandoverArrays prepareHandover(const CatalogueColumns& c) {
    param_QuestionOrdResult_arr = c.sel_QuestionOrdResult;
    HandoverArrays arrays;
    if (!kept::lendHandover(c, arrays)) {
        const Columns13 columns = handedOverColumns(c);
        for (std::size_t k = 0; k < arrays.size(); ++k) arrays[k] = *columns[k];
    }
    kept::offerHandover(c, arrays);
    return arrays;
}

std::optional<std::size_t> randomPick(std::size_t n) {
    if (n == 0) return std::nullopt;
    return static_cast<std::size_t>(engine::seedAndDraw()) % n;
}

bool copyNextProblem(std::size_t i, PELLANDO_HANDOVER_COLUMNS(PELLANDO_HANDOVER_COPY_PARAMETER, PELLANDO_COMMA)) {
#define PELLANDO_GIVEN_ARRAY(column, array) &column
    const Columns13 arrays = {PELLANDO_HANDOVER_COLUMNS(PELLANDO_GIVEN_ARRAY, PELLANDO_COMMA)};
#undef PELLANDO_GIVEN_ARRAY
    if (!allHold(i, arrays)) return false;
    copyHandedOver(i, arrays);
    if (i < param_QuestionOrdResult_arr.size())
        DataSingleton::getInstance()->cur_QuestionOrdResult = param_QuestionOrdResult_arr[i];
    return true;
}
