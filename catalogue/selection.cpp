// Building the selection. The fifteen arrays are linked lists, so they are walked side by side
// with their child/next pointers; indexing them would make the build quadratic.
#include "catalogue/selection.h"

#include "app/data_singleton.h"
#include "catalogue/field_text.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "catalogue/text.h"
#include "engine/log.h"
#include "engine/store.h"

#include <cjson/cJSON.h>

#include <array>
#include <memory>

namespace {

constexpr const char* kLogTag = "catalogue";

struct Member {
    const char* key;
    std::vector<std::string> CatalogueColumns::*column;
};

// In the order of the problem record; QuestionIdx must stay first and Level at kLevelMember.
constexpr std::array<Member, 15> kMembers = {{
    {"QuestionIdx", &CatalogueColumns::sel_QuestionIdx},
    {"QuestionData", &CatalogueColumns::sel_QuestionData},
    {"PyosikData", &CatalogueColumns::sel_PyosikData},
    {"QuestionOrd", &CatalogueColumns::sel_QuestionOrd},
    {"QuestionOrdResult", &CatalogueColumns::sel_QuestionOrdResult},
    {"Subject", &CatalogueColumns::sel_Subject},
    {"Content", &CatalogueColumns::sel_Content},
    {"Vod", &CatalogueColumns::sel_Vod},
    {"Location", &CatalogueColumns::sel_Location},
    {"AppBadukpanSize", &CatalogueColumns::sel_AppBadukpanSize},
    {"Level", &CatalogueColumns::sel_Level},
    {"AnswerData", &CatalogueColumns::sel_AnswerData},
    {"JungdapYN", &CatalogueColumns::sel_JungdapYN},
    {"JungdapShowYN", &CatalogueColumns::sel_JungdapShowYN},
    {"AnswerPyosikData", &CatalogueColumns::sel_AnswerPyosikData},
}};
constexpr std::size_t kLevelMember = 10;

using Cursors = std::array<const cJSON*, kMembers.size()>;

// Which problems the tab shows, with what it needs read once per build.
class TabFilter {
public:
    explicit TabFilter(std::int32_t tab) : tab_(tab) {
        if (tab_ == kTabFavorite)
            favourites_ = split(engine::store().getString(kFavoriteIdxListKey), ';');
        else if (tab_ != kTabHistory)
            level_ = engine::store().getInt(kLevelKey);
    }

    bool accepts(const std::string& questionIdx, const cJSON* level) const {
        switch (tab_) {
        case kTabFavorite:
            return inArray(questionIdx, favourites_);
        case kTabHistory:
            return solveCount(questionIdx) > 0;
        default:
            return leadingInt(fieldText(level)) == level_;
        }
    }

private:
    std::int32_t tab_;
    std::vector<std::string> favourites_;
    int level_ = 0;
};

// The first element of each member's array; false (with a log line) when the document cannot
// give any complete problem.
bool findArrays(const cJSON* document, Cursors& cursors) {
    if (!document) {
        engine::log(kLogTag, "problem set is not valid JSON: no problems are listed", engine::LogLevel::Warning);
        return false;
    }
    if (!cJSON_IsObject(document)) {
        engine::log(kLogTag, "problem set is not a JSON object: no problems are listed", engine::LogLevel::Warning);
        return false;
    }
    for (std::size_t k = 0; k < kMembers.size(); ++k) {
        const cJSON* array = cJSON_GetObjectItem(document, kMembers[k].key);
        if (!cJSON_IsArray(array)) {
            engine::log(kLogTag,
                        std::string("problem set has no array \"") + kMembers[k].key + "\": no problems are listed",
                        engine::LogLevel::Warning);
            return false;
        }
        cursors[k] = array->child;
    }
    return true;
}

// The member whose array has run out while QuestionIdx still has elements, or null.
const char* exhaustedMember(const Cursors& cursors) {
    for (std::size_t k = 1; k < cursors.size(); ++k)
        if (!cursors[k]) return kMembers[k].key;
    return nullptr;
}

void walkProblems(Cursors cursors, const TabFilter& filter, CatalogueColumns& columns) {
    std::int32_t count = 0;
    for (; cursors[0]; ++count) {
        if (const char* member = exhaustedMember(cursors)) {
            engine::log(kLogTag,
                        std::string("problem set array \"") + member + "\" ends after " + std::to_string(count) +
                            " problems: the rest are left out",
                        engine::LogLevel::Warning);
            break;
        }
        std::string questionIdx = fieldText(cursors[0]);
        if (filter.accepts(questionIdx, cursors[kLevelMember])) {
            columns.sel_QuestionIdx.push_back(std::move(questionIdx));
            for (std::size_t k = 1; k < kMembers.size(); ++k)
                (columns.*kMembers[k].column).push_back(fieldText(cursors[k]));
        }
        for (const cJSON*& cursor : cursors) cursor = cursor->next;
    }
    columns.total_count = count;
}

}  // namespace

void buildSelection(CatalogueColumns& columns) {
    DataSingleton* shared = DataSingleton::getInstance();
    const std::string& text = shared->json_text;
    columns.json_copy.assign(text, 0, text.find('\0'));
    for (const Member& member : kMembers) (columns.*member.column).clear();
    columns.total_count = 0;

    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> document(cJSON_Parse(columns.json_copy.c_str()),
                                                                   cJSON_Delete);
    Cursors cursors{};
    if (findArrays(document.get(), cursors)) walkProblems(cursors, TabFilter(shared->tab_mode), columns);
    shared->selected_idx_list = join(",", columns.sel_QuestionIdx);
}
