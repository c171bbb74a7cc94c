// Building the selection: the tab's filter over the problem set, read once per document.
#include "catalogue/selection.h"

#include "app/data_singleton.h"
#include "catalogue/kept_selection.h"
#include "catalogue/problem_table.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "catalogue/text.h"
#include "engine/log.h"
#include "engine/store.h"

namespace {

constexpr const char* kLogTag = "catalogue";

static_assert(kSelectionColumns.size() == kProblemMembers.size());

// Which problems the tab shows, with what it needs read once per build.
class TabFilter {
public:
    explicit TabFilter(std::int32_t tab) : tab_(tab) {
        if (tab_ == kTabFavorite)
            favourites_ = split(engine::store().getString(kFavoriteIdxListKey), ';');
        else if (tab_ != kTabHistory)
            level_ = engine::store().getInt(kLevelKey);
    }

    bool accepts(std::string_view questionIdx, std::string_view level) const {
        switch (tab_) {
        case kTabFavorite:
            return inArray(std::string(questionIdx), favourites_);
        case kTabHistory:
            return solveCount(std::string(questionIdx)) > 0;
        default:
            return leadingInt(std::string(level)) == level_;
        }
    }

private:
    std::int32_t tab_;
    std::vector<std::string> favourites_;
    int level_ = 0;
};

// The shared text's table, with what it says about the document logged, and the rows the tab
// shows.
struct Chosen {
    KeptProblemTable kept;
    std::vector<std::uint32_t> rows;
};

Chosen choose() {
    DataSingleton* shared = DataSingleton::getInstance();
    Chosen chosen{problemTableOf(shared->json_text), {}};
    const ProblemTable& table = chosen.kept.table;
    for (const std::string& warning : table.warnings()) engine::log(kLogTag, warning, engine::LogLevel::Warning);
    const TabFilter filter(shared->tab_mode);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (filter.accepts(table.text(i, 0), table.text(i, kLevelMember)))
            chosen.rows.push_back(static_cast<std::uint32_t>(i));
    return chosen;
}

void fill(CatalogueColumns& columns, const ProblemTable& table, const std::vector<std::uint32_t>& rows) {
    for (std::size_t k = 0; k < kSelectionColumns.size(); ++k) {
        std::vector<std::string>& column = columns.*kSelectionColumns[k];
        column.clear();
        column.reserve(rows.size());
        for (const std::uint32_t row : rows) column.emplace_back(table.text(row, k));
    }
}

void finish(CatalogueColumns& columns, const KeptProblemTable& kept) {
    columns.json_copy = kept.document;
    columns.total_count = static_cast<std::int32_t>(kept.table.size());
    DataSingleton::getInstance()->selected_idx_list = join(",", columns.sel_QuestionIdx);
}

}  // namespace

void buildSelection(CatalogueColumns& columns) {
    const Chosen chosen = choose();
    fill(columns, chosen.kept.table, chosen.rows);
    finish(columns, chosen.kept);
}

void borrowSelection(CatalogueColumns& columns) {
    giveBackSelection(columns);
    Chosen chosen = choose();
    SelectionKey key{chosen.kept.generation, chosen.kept.table.size(), std::move(chosen.rows)};
    if (!kept::lendColumns(key, columns)) {
        fill(columns, chosen.kept.table, key.rows);
        kept::recordColumns(std::move(key), columns);
    }
    finish(columns, chosen.kept);
}

void giveBackSelection(CatalogueColumns& columns) { kept::takeBackColumns(columns); }
