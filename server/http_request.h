// Reading one HTTP/1.x request head from the bytes a client has sent so far, and deciding what
// the problem server answers to it. Pure functions of the bytes, so they are tested and fuzzed
// without a socket.
#pragma once

#include <cstddef>
#include <string_view>

namespace server {

// What a request asks for, as far as this server is concerned.
enum class Answer {
    Document,  // GET or HEAD of the document
    Count,  // GET or HEAD of the document with getqsu=y
    NotFound,  // any other path
    MethodNotAllowed,  // the document's path with a method other than GET or HEAD
    BadRequest,  // a head that is not HTTP/1.x, or too long
    DocumentChanged,  // the document, when its file has been changed in place since it was opened
};

struct RequestHead {
    enum class Status { Incomplete, Complete, Bad };
    Status status = Status::Incomplete;
    // Bytes of the head, blank line included; the next request starts after them.
    std::size_t length = 0;
    Answer answer = Answer::BadRequest;
    bool headOnly = false;  // a HEAD request: the answer without its body
    bool keepAlive = false;  // the connection may carry another request after this one
};

// Reads the request head at the start of `bytes`. Incomplete until the blank line that ends it
// has arrived; Bad when what has arrived cannot be a valid head, or when the head is longer
// than `maxHeadBytes`. A request that carries a body is answered and then its connection closed,
// so a body is never read.
RequestHead readRequestHead(std::string_view bytes, std::size_t maxHeadBytes);

}  // namespace server
