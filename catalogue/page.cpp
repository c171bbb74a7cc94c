// Settling the page.
#include "catalogue/page.h"

#include "app/data_singleton.h"
#include "catalogue/stored_keys.h"
#include "engine/store.h"

#include <algorithm>

std::optional<std::int32_t> settlePage(const CatalogueColumns& columns, std::int32_t page_size) {
    DataSingleton* shared = DataSingleton::getInstance();
    shared->question_count = static_cast<std::int32_t>(columns.sel_QuestionIdx.size());

    engine::Store& store = engine::store();
    for (const char* key : {kNowPageKey, kFavoriteNowPageKey, kHistoryNowPageKey})
        if (store.getInt(key) < 1) store.setInt(key, 1);

    const char* key = pageKeyForTab(shared->tab_mode);
    if (!key) return std::nullopt;

    const std::int32_t size = std::max<std::int32_t>(page_size, 1);
    const std::int32_t pages = shared->question_count / size + (shared->question_count % size != 0);
    if (store.getInt(key) > pages) store.setInt(key, pages);
    return store.getInt(key);
}
