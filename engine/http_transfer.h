// One GET as libcurl carries it out, private to the HTTP client: the request handed from the
// main thread to the worker and back, the easy handle's settings and the response read from it.
#pragma once

#include "engine/http.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;
    long timeoutMs = 0;
    std::size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
    CURL* easy = nullptr;  // while the transfer runs
    bool bodyTooLarge = false;  // the transfer was ended because of maxBodyBytes
    // Released on the main thread only, after the completion has run (or when the client goes).
    std::shared_ptr<void> target;
    HttpClient::Completion completion;
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
};

// An easy handle set up for `request` (which must outlive it); null when libcurl cannot make
// one, with the reason in the response.
CURL* startTransfer(HttpRequest& request);

// Fills the response from the finished handle's result, then frees the handle.
void finishTransfer(CURL* easy, CURLcode result, HttpRequest& request);

}  // namespace engine
