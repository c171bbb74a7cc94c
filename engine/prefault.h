// Taking a large block's pages in one call: on a buffer about to be written from end to end,
// that costs much less than a page fault for every page as the writes reach it.
#pragma once

#include <cstddef>

namespace engine {

// Makes the whole pages inside the `bytes` at `begin` resident and writable, without changing
// what they hold; does nothing where the system cannot.
void prefaultForWriting(void* begin, std::size_t bytes);

}  // namespace engine
