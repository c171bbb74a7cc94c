// The downloaded problem document through the catalogue: the selection a tab shows, the copy
// of every selected problem into the shared state, and the hand-over to the solve scene.
// The first byte picks the tab and the stored level, the rest is the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/data_singleton.h"
#include "catalogue/handover.h"
#include "catalogue/selection.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "engine/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool once = [] {
        engine::setStore(engine::makeMemoryStore());
        engine::store().setString(kFavoriteIdxListKey, "1;2;3;12;x;");
        return true;
    }();
    (void)once;
    constexpr std::int32_t tabs[] = {kTabNone, kTabList, kTabFavorite, kTabRandom, kTabHistory};
    DataSingleton& shared = *DataSingleton::getInstance();
    shared = DataSingleton();
    shared.tab_mode = tabs[data[0] % 5];
    engine::store().setInt(kLevelKey, data[0] / 5 % 5);
    engine::store().setInt("1", data[0] & 1);
    shared.json_text.assign(reinterpret_cast<const char*>(data + 1), size - 1);

    CatalogueColumns columns;
    buildSelection(columns);
    const std::size_t n = columns.sel_QuestionIdx.size();
    for (const auto* column :
         {&columns.sel_QuestionData, &columns.sel_PyosikData, &columns.sel_QuestionOrd, &columns.sel_QuestionOrdResult,
          &columns.sel_Subject, &columns.sel_Content, &columns.sel_Vod, &columns.sel_Location,
          &columns.sel_AppBadukpanSize, &columns.sel_Level, &columns.sel_AnswerData, &columns.sel_JungdapYN,
          &columns.sel_JungdapShowYN, &columns.sel_AnswerPyosikData})
        if (column->size() != n) std::abort();  // the columns must stay aligned
    for (std::size_t i = 0; i <= n; ++i)
        if (setCurrentProblem(columns, i) != (i < n)) std::abort();
    HandoverArrays arrays = prepareHandover(columns);
    for (const std::vector<std::string>& array : arrays)
        if (array.size() != n) std::abort();
    return 0;
}
