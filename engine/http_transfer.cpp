// The settings of one GET and how its outcome becomes a response: plain GET, no headers of our
// own, no redirects (the problem server's address is configured, and a redirect could lead
// anywhere), the body kept byte for byte and bounded in size.
#include "engine/http_transfer.h"

#include "engine/prefault.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

// Connecting gets less than the whole time-out, so that an address that never answers fails
// sooner than a slow download of the document.
constexpr long kConnectTimeoutMs = 10000;
// libcurl reads the socket into a buffer of this size (its default is 16 KiB) when the body may
// be large: a document of 100 MB then takes a few hundred reads and callbacks, not thousands.
constexpr long kLargeReadBytes = 1L << 20;

// The body grows in one buffer: reserved once from the announced length when there is one (a
// chunked body has none and grows as it comes), never past the request's bound.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<HttpRequest*>(user);
    std::string& body = request.response.body;
    const size_t bytes = size * count;
    if (bytes > request.maxBodyBytes - body.size()) {
        request.bodyTooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    try {
        if (body.empty()) {
            curl_off_t announced = -1;
            curl_easy_getinfo(request.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            if (announced > 0) {
                body.reserve(std::min<size_t>(static_cast<size_t>(announced), request.maxBodyBytes));
                prefaultForWriting(body.data(), body.capacity());
            }
        }
        body.append(data, bytes);
    } catch (const std::bad_alloc&) { return CURL_WRITEFUNC_ERROR; }
    return bytes;
}

}  // namespace

CURL* startTransfer(HttpRequest& request) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        request.response.error = "libcurl cannot start a transfer";
        return nullptr;
    }
    request.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals would reach whichever thread the process picks; the worker must not take them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(kConnectTimeoutMs, request.timeoutMs));
    // Refuses an announced length past the bound before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    if (request.maxBodyBytes >= static_cast<std::size_t>(kLargeReadBytes))
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kLargeReadBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
    return easy;
}

void finishTransfer(CURL* easy, CURLcode result, HttpRequest& request) {
    HttpResponse& response = request.response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(easy);
    request.easy = nullptr;
    if (request.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.body.clear();
        response.body.shrink_to_fit();
        response.error = "the body is longer than the " + std::to_string(request.maxBodyBytes) + " bytes allowed";
    } else if (result != CURLE_OK)
        response.error = request.errorText[0] ? request.errorText : curl_easy_strerror(result);
    else if (response.status < 200 || response.status > 299)
        response.error = "the server answered with status " + std::to_string(response.status);
    else
        response.succeeded = true;
}

}  // namespace engine
