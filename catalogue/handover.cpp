// The hand-over arrays and the copies into the shared state's current-problem texts.
#include "catalogue/handover.h"

#include "app/data_singleton.h"
#include "engine/clock.h"
#include "engine/log.h"

#include <array>

std::vector<std::string> param_QuestionIdx_arr;
std::vector<std::string> param_QuestionData_arr;
std::vector<std::string> param_PyosikData_arr;
std::vector<std::string> param_QuestionOrd_arr;
std::vector<std::string> param_Subject_arr;
std::vector<std::string> param_Content_arr;
std::vector<std::string> param_Vod_arr;
std::vector<std::string> param_Location_arr;
std::vector<std::string> param_AppBadukpanSize_arr;
std::vector<std::string> param_AnswerData_arr;
std::vector<std::string> param_JungdapYNData_arr;
std::vector<std::string> param_JungdapShowYN_arr;
std::vector<std::string> param_AnswerPyosikData_arr;
std::vector<std::string> param_QuestionOrdResult_arr;

namespace {

using Texts = std::vector<std::string>;
using Columns13 = std::array<const Texts*, 13>;

// The current-problem texts that the thirteen hand-over arrays feed, in hand-over order.
std::array<std::string*, 13> handedOverTexts(DataSingleton* d) {
    return {&d->cur_QuestionIdx,     &d->cur_QuestionData, &d->cur_PyosikData, &d->cur_QuestionOrd,
            &d->cur_Subject,         &d->cur_Content,      &d->cur_Vod,        &d->cur_Location,
            &d->cur_AppBadukpanSize, &d->cur_AnswerData,   &d->cur_JungdapYN,  &d->cur_JungdapShowYN,
            &d->cur_AnswerPyosikData};
}

Columns13 handedOverColumns(const CatalogueColumns& c) {
    return {&c.sel_QuestionIdx, &c.sel_QuestionData,  &c.sel_PyosikData,      &c.sel_QuestionOrd,     &c.sel_Subject,
            &c.sel_Content,     &c.sel_Vod,           &c.sel_Location,        &c.sel_AppBadukpanSize, &c.sel_AnswerData,
            &c.sel_JungdapYN,   &c.sel_JungdapShowYN, &c.sel_AnswerPyosikData};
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
    const Columns13 columns = handedOverColumns(c);
    for (std::size_t k = 0; k < arrays.size(); ++k) arrays[k] = *columns[k];
    return arrays;
}

std::optional<std::size_t> randomPick(std::size_t n) {
    if (n == 0) return std::nullopt;
    return static_cast<std::size_t>(engine::seedAndDraw()) % n;
}

bool copyNextProblem(std::size_t i, const Texts& QuestionIdx, const Texts& QuestionData, const Texts& PyosikData,
                     const Texts& QuestionOrd, const Texts& Subject, const Texts& Content, const Texts& Vod,
                     const Texts& Location, const Texts& AppBadukpanSize, const Texts& AnswerData,
                     const Texts& JungdapYN, const Texts& JungdapShowYN, const Texts& AnswerPyosikData) {
    const Columns13 arrays = {&QuestionIdx, &QuestionData,  &PyosikData,      &QuestionOrd,     &Subject,
                              &Content,     &Vod,           &Location,        &AppBadukpanSize, &AnswerData,
                              &JungdapYN,   &JungdapShowYN, &AnswerPyosikData};
    if (!allHold(i, arrays)) return false;
    copyHandedOver(i, arrays);
    if (i < param_QuestionOrdResult_arr.size())
        DataSingleton::getInstance()->cur_QuestionOrdResult = param_QuestionOrdResult_arr[i];
    return true;
}
