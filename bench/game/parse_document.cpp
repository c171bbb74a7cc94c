// The yardstick of the whole-process measures: read a problem document into memory, parse it
// with cJSON_Parse, count its problems and free the tree. Prints the parse time alone, so that a
// per-operation cost of the game can be set beside one parse of the same bytes.
#include <cjson/cJSON.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parse_document FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "parse_document: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = std::chrono::steady_clock::now();
    cJSON* document = cJSON_Parse(text.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!document) {
        std::fprintf(stderr, "parse_document: %s is not JSON\n", argv[1]);
        return 1;
    }
    const int problems = cJSON_GetArraySize(cJSON_GetObjectItem(document, "QuestionIdx"));
    std::printf("problems %d parse_ms %.3f\n", problems, seconds * 1000);
    cJSON_Delete(document);
    return 0;
}
