// Where the problem set's parse tree lives: millions of small blocks that are made together and
// go together, so they are cut in order from large mappings and given back a mapping at a time,
// instead of costing a malloc and a free each.
#pragma once

#include <cjson/cJSON.h>

#include <cstddef>
#include <vector>

class JsonArena {
public:
    JsonArena() = default;
    ~JsonArena();
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;

    // cJSON_ParseWithLength of the `length` bytes at `text`, every block of the tree taken from
    // this arena. Null when the text is not JSON or the memory ran out (exhausted() tells which).
    // The tree goes with the arena: never hand it or a part of it to cJSON_Delete. cJSON's
    // allocator is process-wide, so no other thread may use cJSON during the parse.
    const cJSON* parse(const char* text, std::size_t length);
    bool exhausted() const { return exhausted_; }

    // Gives back the mappings filled before the one that holds `block`, a block of the tree. The
    // parser makes its blocks in the order of the text, so those hold only what the text has
    // before `block`: nothing there may be read again.
    void releaseBefore(const void* block);

private:
    struct Mapping {
        char* begin;
        std::size_t bytes;
    };
    static void* allocateInActive(std::size_t bytes);
    static void freeNothing(void*) {}
    void* allocate(std::size_t bytes);
    // Starts a new mapping that holds a block of `block` bytes; false when memory ran out.
    bool map(std::size_t block);

    std::vector<Mapping> mappings_;
    std::size_t released_ = 0;  // mappings_ before this index are given back
    // The mappings grow from a small one to kMappingBytes: a small document takes little more
    // than it needs, a large one few mappings.
    std::size_t nextMappingBytes_ = std::size_t{256} << 10;
    char* next_ = nullptr;
    char* end_ = nullptr;
    bool exhausted_ = false;
};
