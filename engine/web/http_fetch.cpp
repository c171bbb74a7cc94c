// The HTTP client on the web: each GET is a browser request through emscripten's fetch API. The
// browser calls back on the main thread between frames; finished requests wait in a queue until
// the scene runner asks for their completions, so completions run inside a frame as they do on
// the desktop, and the same rules hold: only a 2xx answer succeeds, a request that runs past the
// time-out fails, nothing is retried.
#include "engine/http.h"

#include "engine/log.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>

namespace engine {

namespace {

struct Request {
    std::string url;
    std::shared_ptr<void> target;  // released only after the completion has run
    HttpClient::Completion completion;
    HttpResponse response;
};

}  // namespace

struct HttpClient::Worker {
    ~Worker() {
        // Closing a fetch still under way aborts it; the browser then calls back no more.
        for (auto& [fetch, request] : active) emscripten_fetch_close(fetch);
    }

    void start(std::unique_ptr<Request> request) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
        attr.userData = this;
        attr.onsuccess = [](emscripten_fetch_t* fetch) { static_cast<Worker*>(fetch->userData)->finish(fetch, true); };
        attr.onerror = [](emscripten_fetch_t* fetch) { static_cast<Worker*>(fetch->userData)->finish(fetch, false); };
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, request->url.c_str());
        if (!fetch) {
            request->response.error = "the browser cannot start the request";
            finished.push_back(std::move(request));
            return;
        }
        active.emplace(fetch, std::move(request));
    }

    void finish(emscripten_fetch_t* fetch, bool succeeded) {
        auto found = active.find(fetch);
        if (found == active.end()) return;
        std::unique_ptr<Request> request = std::move(found->second);
        active.erase(found);
        HttpResponse& response = request->response;
        response.status = fetch->status;
        if (succeeded) {
            try {
                response.body.assign(fetch->data, fetch->data + fetch->numBytes);
                response.succeeded = true;
            } catch (const std::bad_alloc&) { response.error = "out of memory for the response body"; }
        } else if (fetch->status == 0) {
            // The browser does not say why (unreachable, refused, timed out or blocked), only
            // that no answer came.
            response.error = "no answer from the server";
        } else {
            response.error = "the server answered with status " + std::to_string(fetch->status);
        }
        emscripten_fetch_close(fetch);
        finished.push_back(std::move(request));
    }

    int inFlight = 0;
    long timeoutMs = 30000;
    std::map<emscripten_fetch_t*, std::unique_ptr<Request>> active;
    std::deque<std::unique_ptr<Request>> finished;
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, std::shared_ptr<void> target, Completion completion) {
    if (!worker_) {
        log("engine", "HTTP request after shutdown dropped: " + url, LogLevel::Warning);
        return;
    }
    auto request = std::make_unique<Request>();
    request->url = url;
    request->target = std::move(target);
    request->completion = std::move(completion);
    ++worker_->inFlight;
    worker_->start(std::move(request));
}

int HttpClient::inFlight() const { return worker_ ? worker_->inFlight : 0; }

void HttpClient::shutdown() {
    if (delivering_) {
        shutdownRequested_ = true;
        return;
    }
    shutdownRequested_ = false;
    worker_.reset();
}

void HttpClient::deliverCompletions() {
    if (!worker_) return;
    struct Delivering {
        HttpClient& client;
        explicit Delivering(HttpClient& c) : client(c) { client.delivering_ = true; }
        ~Delivering() {
            client.delivering_ = false;
            if (client.shutdownRequested_) client.shutdown();
        }
    } delivering{*this};
    // Only what had finished when the frame asked: a completion that sends a new request does
    // not get its answer in the same frame.
    for (size_t n = worker_->finished.size(); n > 0 && !worker_->finished.empty(); --n) {
        std::unique_ptr<Request> request = std::move(worker_->finished.front());
        worker_->finished.pop_front();
        struct Settle {
            std::unique_ptr<Request>& request;
            int& inFlight;
            ~Settle() {
                request.reset();
                --inFlight;
            }
        } settle{request, worker_->inFlight};
        if (request->completion) request->completion(this, request->response);
    }
}

void HttpClient::setTimeout(double seconds) {
    if (!worker_) return;
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        log("engine", "ignored an HTTP time-out of " + std::to_string(seconds) + " s: it must be above zero",
            LogLevel::Warning);
        return;
    }
    worker_->timeoutMs = static_cast<long>(std::clamp(std::ceil(seconds * 1000), 1.0, double(INT_MAX)));
}

}  // namespace engine
