// The problem server's limits: how long a client may take, how many it holds at once, and
// where it says so when a limit bites.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace server {

struct ServerSettings {
    // From a request's first byte to the blank line that ends its head. Bytes trickling in do
    // not extend it, so a client cannot hold a connection by sending its head slowly.
    std::chrono::milliseconds headerTimeout{10'000};
    // A kept-alive connection with no request, or a client that has stopped reading its
    // response, is closed after this long.
    std::chrono::milliseconds idleTimeout{5'000};
    // Open connections at most. At the bound, the connection that has waited longest for a
    // request (idle, or still sending its head) is closed to make room; when every connection
    // is receiving a response, new clients wait in the listen queue (each event loop may take
    // one past the bound before it stops accepting).
    std::size_t maxConnections = 1024;
    // A request head longer than this is refused.
    std::size_t maxHeaderBytes = 8192;
    // Threads that serve connections, each with its own event loop.
    unsigned threads = 1;
    // Where limits that bite are reported (at most one line a second for each, from the
    // server's threads); stderr when empty.
    std::function<void(const std::string&)> log;
};

}  // namespace server
