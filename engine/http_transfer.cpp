// The settings of one GET and how its outcome becomes a response: plain GET, no headers of our
// own, no redirects (the problem server's address is configured, and a redirect could lead
// anywhere), the body kept byte for byte.
#include "engine/http_transfer.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

// Connecting gets less than the whole time-out, so that an address that never answers fails
// sooner than a slow download of the document.
constexpr long kConnectTimeoutMs = 10000;

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    try {
        body->insert(body->end(), data, data + size * count);
    } catch (const std::bad_alloc&) {
        return 0;  // libcurl ends the transfer with a write error
    }
    return size * count;
}

}  // namespace

CURL* startTransfer(HttpRequest& request) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        request.response.error = "libcurl cannot start a transfer";
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals would reach whichever thread the process picks; the worker must not take them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(kConnectTimeoutMs, request.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request.response.body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
    return easy;
}

void finishTransfer(CURL* easy, CURLcode result, HttpRequest& request) {
    HttpResponse& response = request.response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(easy);
    if (result != CURLE_OK)
        response.error = request.errorText[0] ? request.errorText : curl_easy_strerror(result);
    else if (response.status < 200 || response.status > 299)
        response.error = "the server answered with status " + std::to_string(response.status);
    else
        response.succeeded = true;
}

}  // namespace engine
