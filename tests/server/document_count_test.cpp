// Counting a document's problems without its JSON tree gives what the game's parser sees,
// including where that parser is lenient.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "server/document_count.h"

namespace {

using namespace std::string_literals;

std::optional<std::size_t> countWithTree(const std::string& document) {
    cJSON* root = cJSON_ParseWithLength(document.data(), document.size());
    const cJSON* idx = cJSON_IsObject(root) ? cJSON_GetObjectItem(root, "QuestionIdx") : nullptr;
    std::optional<std::size_t> count;
    if (cJSON_IsArray(idx)) count = static_cast<std::size_t>(cJSON_GetArraySize(idx));
    cJSON_Delete(root);
    return count;
}

TEST(DocumentCount, CountsTheFirstQuestionIdxArrayOfAnObject) {
    struct Case {
        std::string document;
        std::optional<std::size_t> count;
    } cases[] = {
        {"{\"QuestionIdx\":[3,7,12],\"Subject\":[\"a\",\"b\",\"c\"]}", 3},
        {"{\"questionIDX\":[1,2]}", 2},
        {"{\"QuestionIdx\":[]}", 0},
        {"{\"A\":{\"QuestionIdx\":[1]},\"QuestionIdx\":[[1,2],{\"x\":[3]},\"]\"]}", 3},
        {"{\"QuestionIdx\":7,\"QuestionIdx\":[1]}", std::nullopt},
        {"{\"Other\":[1]}", std::nullopt},
        {"[1,2]", std::nullopt},
        {"", std::nullopt},
        {"{\"QuestionIdx\":[1,]}", std::nullopt},
        {"{\"QuestionIdx\":[1]", std::nullopt},
        {"{\"QuestionIdx\":[1]} trailing text", 1},
        {"\xEF\xBB\xBF{\"QuestionIdx\":[1]}", 1},
        {"{\"Question\\u0049dx\":[1,2]}", 2},
        {"{\"QuestionIdx\\u0000tail\":[1,2]}", 2},
        {"{\"QuestionIdx\":[\"\\uZZZZ\",\"\\ud800\\u0041\"]}", std::nullopt},
        {"{\"QuestionIdx\":[\"\\uZZZZ\",\"\\ud83d\\ude00\"]}", 2},
        {"{\"QuestionIdx\":[01,-.5,1.,1e5,+1]}", std::nullopt},
        {"{\"QuestionIdx\":[01,-.5,1.,1e5]}", 4},
        {"{\"QuestionIdx\":[1e]}", std::nullopt},
        {"{\"QuestionIdx\":[" + std::string(70, '1') + "]}", 1},
        {"{\"QuestionIdx\":[\x01 1\x1f]}", 1},
        {"{\"QuestionIdx\":[\"a\\q\"]}", std::nullopt},
        {"{\"QuestionIdx\":[\"a\\", std::nullopt},
        {"{\"QuestionIdx\":[nul]}", std::nullopt},
        {"{\"QuestionIdx\":[true,false,null]}", 3},
        {"{\"QuestionIdx\":[1],\"Deep\":" + std::string(999, '[') + std::string(999, ']') + "}", 1},
        {"{\"QuestionIdx\":[1],\"Deep\":" + std::string(1000, '[') + std::string(1000, ']') + "}", std::nullopt},
        {"{\"QuestionIdx\":[1]\0}"s, 1},
    };
    for (const Case& c : cases) {
        std::string shown = c.document.substr(0, 60);
        EXPECT_EQ(server::documentProblemCount(c.document), c.count) << shown;
        EXPECT_EQ(server::documentProblemCount(c.document), countWithTree(c.document)) << shown;
    }
}

}  // namespace
