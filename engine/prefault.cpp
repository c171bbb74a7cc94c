// Taking a block's pages in one madvise call where the kernel knows the advice.
#include "engine/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace engine {

void prefaultForWriting(void* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
    // A kernel without the advice refuses it, and the pages come one fault at a time as before.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace engine
