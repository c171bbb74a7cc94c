// Writing and reading the fifteen-array document.
#include "tools/problems/document.h"

#include <cjson/cJSON.h>

#include "catalogue/field_text.h"

#include <cstdio>
#include <memory>

namespace problems {
namespace {

struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string writeDocument(const std::vector<ProblemRecord>& records) {
    std::string out = "{\n";
    for (int field = 0; field < kFieldCount; ++field) {
        out += jsonString(kFieldKeys[field]) + ":[";
        for (size_t i = 0; i < records.size(); ++i) {
            if (i) out += ",";
            out += isNumberField(field) ? records[i][field] : jsonString(records[i][field]);
        }
        out += field + 1 < kFieldCount ? "],\n" : "]\n";
    }
    return out + "}\n";
}

ReadDocument readDocument(std::string_view bytes) {
    ReadDocument doc;
    std::unique_ptr<cJSON, JsonDeleter> root(cJSON_ParseWithLength(bytes.data(), bytes.size()));
    if (!root || !cJSON_IsObject(root.get())) {
        doc.faults.push_back("the document is not a JSON object");
        return doc;
    }
    const cJSON* arrays[kFieldCount];
    for (int field = 0; field < kFieldCount; ++field) {
        std::string key(kFieldKeys[field]);
        arrays[field] = cJSON_GetObjectItem(root.get(), key.c_str());
        if (!cJSON_IsArray(arrays[field])) doc.faults.push_back("the document has no array \"" + key + "\"");
    }
    if (!doc.faults.empty()) return doc;
    int count = cJSON_GetArraySize(arrays[QuestionIdx]);
    for (int field = 0; field < kFieldCount; ++field)
        if (int size = cJSON_GetArraySize(arrays[field]); size != count)
            doc.faults.push_back("array \"" + std::string(kFieldKeys[field]) + "\" has " + std::to_string(size) +
                                 " elements, \"QuestionIdx\" " + std::to_string(count));
    if (!doc.faults.empty()) return doc;
    // Arrays are linked lists: walk all fifteen together.
    const cJSON* element[kFieldCount];
    for (int field = 0; field < kFieldCount; ++field) element[field] = arrays[field]->child;
    for (int i = 0; i < count; ++i) {
        ProblemRecord& r = doc.records.emplace_back();
        for (int field = 0; field < kFieldCount; ++field) {
            r[field] = fieldText(element[field]);
            element[field] = element[field]->next;
        }
    }
    return doc;
}

std::filesystem::path countPath(const std::filesystem::path& document) {
    return std::filesystem::path(document).replace_extension(".count");
}

std::filesystem::path oraclePath(const std::filesystem::path& document) {
    return std::filesystem::path(document).replace_extension(".oracle.json");
}

}  // namespace problems
