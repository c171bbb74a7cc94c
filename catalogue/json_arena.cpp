// The parse tree's arena: blocks cut in order from anonymous mappings, freed only by giving back
// whole mappings.
#include "catalogue/json_arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>

namespace {

// The largest mapping: large enough that a mapping costs little beside the blocks it holds,
// small enough that giving back behind the reader keeps the tree shrinking in useful steps.
constexpr std::size_t kMappingBytes = std::size_t{8} << 20;
// Every block is aligned for any of the tree's members.
constexpr std::size_t kAlignment = alignof(std::max_align_t);

JsonArena* active = nullptr;

}  // namespace

JsonArena::~JsonArena() {
    for (std::size_t i = released_; i < mappings_.size(); ++i) munmap(mappings_[i].begin, mappings_[i].bytes);
}

const cJSON* JsonArena::parse(const char* text, std::size_t length) {
    cJSON_Hooks hooks{&JsonArena::allocateInActive, &JsonArena::freeNothing};
    active = this;
    cJSON_InitHooks(&hooks);
    const cJSON* root = cJSON_ParseWithLength(text, length);
    cJSON_InitHooks(nullptr);
    active = nullptr;
    return root;
}

void JsonArena::releaseBefore(const void* block) {
    const std::less<const void*> before;
    std::size_t holder = released_;
    while (holder < mappings_.size() && (before(block, mappings_[holder].begin) ||
                                         !before(block, mappings_[holder].begin + mappings_[holder].bytes)))
        ++holder;
    if (holder == mappings_.size()) return;
    for (; released_ < holder; ++released_) munmap(mappings_[released_].begin, mappings_[released_].bytes);
}

void* JsonArena::allocateInActive(std::size_t bytes) { return active->allocate(bytes); }

void* JsonArena::allocate(std::size_t bytes) {
    if (bytes > SIZE_MAX / 2) return nullptr;
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    if (bytes > static_cast<std::size_t>(end_ - next_) && !map(bytes)) return nullptr;
    void* block = next_;
    next_ += bytes;
    return block;
}

bool JsonArena::map(std::size_t block) {
    // A block larger than the next mapping gets one of its own. What is left of the current
    // mapping stays unused either way, so that the mappings stay in the order of their blocks.
    std::size_t bytes = nextMappingBytes_;
    if (block > bytes) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        bytes = (block + page - 1) / page * page;
    } else {
        nextMappingBytes_ = std::min(2 * nextMappingBytes_, kMappingBytes);
    }
    // The parser fills a mapping from end to end, so its pages are taken in the one call rather
    // than a fault at a time: that costs much less, and what it leaves unused is a mapping's end.
    void* begin =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_POPULATE, -1, 0);
    if (begin == MAP_FAILED) {
        exhausted_ = true;
        return false;
    }
    try {
        mappings_.push_back({static_cast<char*>(begin), bytes});
    } catch (const std::bad_alloc&) {
        munmap(begin, bytes);
        exhausted_ = true;
        return false;
    }
    next_ = static_cast<char*>(begin);
    end_ = next_ + bytes;
    return true;
}
