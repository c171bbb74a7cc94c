// The catalogue: the problems of the downloaded set that the current tab and level show, as
// fifteen columns of field texts in problem-set order. The list scene inherits the columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CatalogueColumns {
    // json_text up to its first zero byte: the text the columns come from. A view of the shared
    // state's text, not a copy of it (which at 100,000 problems is 100 MB a list build): only a
    // download replaces that text, and a list scene is built after every download.
    std::string_view json_copy;
    // Element i of every column belongs to the i-th selected problem; all have the same length.
    std::vector<std::string> sel_QuestionIdx, sel_QuestionData, sel_PyosikData, sel_QuestionOrd, sel_QuestionOrdResult,
        sel_Subject, sel_Content, sel_Vod, sel_Location, sel_AppBadukpanSize, sel_Level, sel_AnswerData, sel_JungdapYN,
        sel_JungdapShowYN, sel_AnswerPyosikData;
    std::int32_t total_count = 0;  // problems in the whole set
};

// The fifteen columns in the document's member order (QuestionIdx first, Level eleventh).
inline constexpr std::array<std::vector<std::string> CatalogueColumns::*, 15> kSelectionColumns = {
    &CatalogueColumns::sel_QuestionIdx,
    &CatalogueColumns::sel_QuestionData,
    &CatalogueColumns::sel_PyosikData,
    &CatalogueColumns::sel_QuestionOrd,
    &CatalogueColumns::sel_QuestionOrdResult,
    &CatalogueColumns::sel_Subject,
    &CatalogueColumns::sel_Content,
    &CatalogueColumns::sel_Vod,
    &CatalogueColumns::sel_Location,
    &CatalogueColumns::sel_AppBadukpanSize,
    &CatalogueColumns::sel_Level,
    &CatalogueColumns::sel_AnswerData,
    &CatalogueColumns::sel_JungdapYN,
    &CatalogueColumns::sel_JungdapShowYN,
    &CatalogueColumns::sel_AnswerPyosikData,
};

// Rebuilds `columns` from the shared state's json_text for its tab_mode: FAVORITE takes the
// problems listed in the stored favourites, HISTORY those with a solve count above 0, any other
// tab those whose Level reads as the stored "level". Sets the shared selected_idx_list.
// A document that is not a JSON object or lacks one of the fifteen arrays lists nothing; when
// some arrays are shorter than "QuestionIdx", only the problems present in all of them count.
// Each case writes one log line saying why.
void buildSelection(CatalogueColumns& columns);

// The same for a list scene, which holds its columns until it goes: they may be the very columns
// a list of the same selection gave back, and must be given back by giveBackSelection when the
// list goes, so that a return to a selection already built copies no texts.
void borrowSelection(CatalogueColumns& columns);
void giveBackSelection(CatalogueColumns& columns);
