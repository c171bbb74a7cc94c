#include "server/responses.h"

namespace server {
namespace {

constexpr std::string_view kNotFound = "not found\n";
constexpr std::string_view kMethodNotAllowed = "method not allowed\n";
constexpr std::string_view kBadRequest = "bad request\n";

std::string head(std::string_view status, std::string_view contentType, std::size_t length, bool keepAlive,
                 std::string_view extra = {}) {
    std::string h = "HTTP/1.1 ";
    h.append(status).append("\r\nContent-Type: ").append(contentType);
    h.append("\r\nContent-Length: ").append(std::to_string(length)).append("\r\n").append(extra);
    if (!keepAlive) h.append("Connection: close\r\n");
    return h.append("\r\n");
}

}  // namespace

Responses::Responses(std::string document, std::string count)
    : document_(std::move(document)), count_(std::move(count)) {
    constexpr std::string_view json = "application/json; charset=utf-8", text = "text/plain; charset=utf-8";
    for (bool keepAlive : {false, true}) {
        heads_[static_cast<int>(Answer::Document)][keepAlive] = head("200 OK", json, document_.size(), keepAlive);
        heads_[static_cast<int>(Answer::Count)][keepAlive] = head("200 OK", text, count_.size(), keepAlive);
        heads_[static_cast<int>(Answer::NotFound)][keepAlive] =
            head("404 Not Found", text, kNotFound.size(), keepAlive);
        heads_[static_cast<int>(Answer::MethodNotAllowed)][keepAlive] =
            head("405 Method Not Allowed", text, kMethodNotAllowed.size(), keepAlive, "Allow: GET, HEAD\r\n");
        heads_[static_cast<int>(Answer::BadRequest)][keepAlive] =
            head("400 Bad Request", text, kBadRequest.size(), false);
    }
}

Responses::Response Responses::to(const RequestHead& request) const {
    bool complete = request.status == RequestHead::Status::Complete;
    Answer answer = complete ? request.answer : Answer::BadRequest;
    bool keepAlive = complete && request.keepAlive && answer != Answer::BadRequest;
    std::string_view body = answer == Answer::Document           ? std::string_view(document_)
                            : answer == Answer::Count            ? std::string_view(count_)
                            : answer == Answer::NotFound         ? kNotFound
                            : answer == Answer::MethodNotAllowed ? kMethodNotAllowed
                                                                 : kBadRequest;
    if (complete && request.headOnly) body = {};
    return {heads_[static_cast<int>(answer)][keepAlive], body, keepAlive};
}

}  // namespace server
