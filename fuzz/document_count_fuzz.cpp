// The problem server's count, found without a JSON tree, against the count from the tree the
// game's parser builds: the two must agree on every input.
#include <cjson/cJSON.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "server/document_count.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    cJSON* root = cJSON_ParseWithLength(text, size);
    const cJSON* idx = cJSON_IsObject(root) ? cJSON_GetObjectItem(root, "QuestionIdx") : nullptr;
    std::optional<std::size_t> expected;
    if (cJSON_IsArray(idx)) expected = static_cast<std::size_t>(cJSON_GetArraySize(idx));
    cJSON_Delete(root);
    if (server::documentProblemCount({text, size}) != expected) std::abort();
    return 0;
}
