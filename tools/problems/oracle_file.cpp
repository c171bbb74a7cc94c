// The oracle side file: {"problems":[{"QuestionIdx":n,"target":[row,col]} or {"QuestionIdx":n,"skip":"why"}]}.
#include "tools/problems/oracle_file.h"

#include <cjson/cJSON.h>

#include <memory>

#include "tools/problems/document.h"

namespace problems {

std::string writeOracleFile(const OracleInfos& infos) {
    std::string out = "{\"problems\":[\n";
    bool first = true;
    for (const auto& [idx, info] : infos) {
        out += first ? "" : ",\n";
        first = false;
        out += "{\"QuestionIdx\":" + std::to_string(idx);
        if (!info.skipReason.empty()) out += ",\"skip\":" + jsonString(info.skipReason);
        if (info.target)
            out += ",\"target\":[" + std::to_string(info.target->row) + "," + std::to_string(info.target->column) + "]";
        out += "}";
    }
    return out + "\n]}\n";
}

std::optional<OracleInfos> readOracleFile(std::string_view bytes, std::string& error) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_ParseWithLength(bytes.data(), bytes.size()),
                                                         cJSON_Delete);
    const cJSON* list = root ? cJSON_GetObjectItemCaseSensitive(root.get(), "problems") : nullptr;
    if (!cJSON_IsArray(list)) return error = "not an oracle file: no \"problems\" array", std::nullopt;
    OracleInfos infos;
    const cJSON* entry;
    cJSON_ArrayForEach(entry, list) {
        const cJSON* idx = cJSON_GetObjectItemCaseSensitive(entry, "QuestionIdx");
        const cJSON* skip = cJSON_GetObjectItemCaseSensitive(entry, "skip");
        const cJSON* target = cJSON_GetObjectItemCaseSensitive(entry, "target");
        if (!cJSON_IsNumber(idx)) return error = "an entry has no QuestionIdx number", std::nullopt;
        OracleInfo& info = infos[idx->valueint];
        if (cJSON_IsString(skip)) info.skipReason = skip->valuestring;
        if (cJSON_IsArray(target) && cJSON_GetArraySize(target) == 2 && cJSON_IsNumber(target->child) &&
            cJSON_IsNumber(target->child->next)) {
            Point p{target->child->valueint, target->child->next->valueint};
            if (on_board(p)) info.target = p;
        }
    }
    return infos;
}

}  // namespace problems
