// The bytes the server answers with, built once at start-up: a head for each kind of answer and
// each fate of the connection, and the bodies the heads describe. Sending a response is writing
// two views of these; nothing is copied or formatted per request.
#pragma once

#include <string>
#include <string_view>

#include "server/http_request.h"

namespace server {

class Responses {
public:
    Responses(std::string document, std::string count);

    struct Response {
        std::string_view head;
        std::string_view body;
        bool keepAlive = false;
    };
    // The response to a request head; a bad request always closes its connection.
    Response to(const RequestHead& request) const;

private:
    static constexpr int kAnswers = 5;
    std::string document_;
    std::string count_;
    std::string heads_[kAnswers][2];  // [answer][keep alive]
};

}  // namespace server
