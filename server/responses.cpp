#include "server/responses.h"

namespace server {
namespace {

constexpr std::string_view kNotFound = "not found\n";
constexpr std::string_view kMethodNotAllowed = "method not allowed\n";
constexpr std::string_view kBadRequest = "bad request\n";
constexpr std::string_view kDocumentChanged = "the problem document changed on disk while served\n";

std::string head(std::string_view status, std::string_view contentType, std::size_t length, bool keepAlive,
                 std::string_view extra = {}) {
    std::string h = "HTTP/1.1 ";
    h.append(status).append("\r\nContent-Type: ").append(contentType);
    h.append("\r\nContent-Length: ").append(std::to_string(length)).append("\r\n").append(extra);
    if (!keepAlive) h.append("Connection: close\r\n");
    return h.append("\r\n");
}

}  // namespace

Responses::Responses(int documentFd, std::string count) : documentFd_(documentFd), count_(std::move(count)) {
    fstat(documentFd_, &opened_);
    const auto size = static_cast<std::size_t>(opened_.st_size);
    constexpr std::string_view json = "application/json; charset=utf-8", text = "text/plain; charset=utf-8";
    for (bool keepAlive : {false, true}) {
        heads_[static_cast<int>(Answer::Document)][keepAlive] = head("200 OK", json, size, keepAlive);
        heads_[static_cast<int>(Answer::Count)][keepAlive] = head("200 OK", text, count_.size(), keepAlive);
        heads_[static_cast<int>(Answer::NotFound)][keepAlive] =
            head("404 Not Found", text, kNotFound.size(), keepAlive);
        heads_[static_cast<int>(Answer::MethodNotAllowed)][keepAlive] =
            head("405 Method Not Allowed", text, kMethodNotAllowed.size(), keepAlive, "Allow: GET, HEAD\r\n");
        heads_[static_cast<int>(Answer::BadRequest)][keepAlive] =
            head("400 Bad Request", text, kBadRequest.size(), false);
        heads_[static_cast<int>(Answer::DocumentChanged)][keepAlive] =
            head("503 Service Unavailable", text, kDocumentChanged.size(), keepAlive);
    }
}

// A file replaced by a rename is no concern: the server holds the one it opened. A file written
// over in place would send bytes the count and the length in the head do not describe, and
// could mix old and new bytes in one body, so once its size or modification time moves the
// document is refused until the server is started again. A change in the middle of a response
// is not seen; a file cut short then ends the response early (see ConnectionLoop::write).
bool Responses::documentChanged() const {
    struct stat now {};
    return fstat(documentFd_, &now) != 0 || now.st_size != opened_.st_size ||
           now.st_mtim.tv_sec != opened_.st_mtim.tv_sec || now.st_mtim.tv_nsec != opened_.st_mtim.tv_nsec;
}

Responses::Response Responses::to(const RequestHead& request) const {
    bool complete = request.status == RequestHead::Status::Complete;
    Answer answer = complete ? request.answer : Answer::BadRequest;
    if (answer == Answer::Document && documentChanged()) answer = Answer::DocumentChanged;
    bool keepAlive = complete && request.keepAlive && answer != Answer::BadRequest;
    Response r{answer, heads_[static_cast<int>(answer)][keepAlive], {}, 0, keepAlive};
    if (complete && request.headOnly) return r;
    switch (answer) {
    case Answer::Document:
        r.documentBytes = static_cast<std::size_t>(opened_.st_size);
        break;
    case Answer::Count:
        r.body = count_;
        break;
    case Answer::NotFound:
        r.body = kNotFound;
        break;
    case Answer::MethodNotAllowed:
        r.body = kMethodNotAllowed;
        break;
    case Answer::BadRequest:
        r.body = kBadRequest;
        break;
    case Answer::DocumentChanged:
        r.body = kDocumentChanged;
        break;
    }
    return r;
}

}  // namespace server
