// The problem server on cpp-httplib. Everything it sends is held in memory: it never maps a
// request to a file, so no request can reach anything but the configured document.
#include "server/problem_server.h"

#include <cjson/cJSON.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace server {
namespace {

constexpr const char* kDocumentPath = R"(/go/api/apilist\.php)";
// Each keep-alive connection holds a worker, so the pool is sized for many concurrent clients.
constexpr size_t kWorkers = 64;
constexpr int kBacklog = 1024;

// Sends the bytes as they stand, straight from the server's copy: a sized content provider is
// neither copied per request nor re-encoded, so every client gets exactly these bytes.
void serveBytes(const std::string& bytes, const char* contentType, httplib::Response& res) {
    res.set_content_provider(bytes.size(), contentType,
                             [&bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(bytes.data() + offset, length);
                             });
}

}  // namespace

struct ProblemServer::Impl {
    std::string host;
    int port = 0;
    std::string document;
    std::string count;
    size_t problems = 0;
    httplib::Server http;
    int listeningSocket = -1;
    std::atomic<bool> acceptLoopEnded{false};
    std::thread thread;
};

ProblemServer::ProblemServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ProblemServer::~ProblemServer() { stop(); }

std::unique_ptr<ProblemServer> ProblemServer::start(std::string documentBytes, std::string host, int port,
                                                    std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::optional<size_t> problems = documentProblemCount(documentBytes);
    if (!problems) return fail("the problem document is not a JSON object with a \"QuestionIdx\" array");

    auto impl = std::make_unique<Impl>();
    impl->host = host;
    impl->document = std::move(documentBytes);
    impl->problems = *problems;
    impl->count = std::to_string(*problems);
    Impl* state = impl.get();
    httplib::Server& http = impl->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http.set_payload_max_length(4096);
    // Headers and body go out in separate writes; without this, delayed acknowledgements
    // hold each response back by tens of milliseconds.
    http.set_tcp_nodelay(true);
    // Clients that download again reuse their connection rather than reconnect every few requests,
    // but an idle connection is closed after a second: stop() waits for every open connection.
    http.set_keep_alive_max_count(100);
    http.set_keep_alive_timeout(1);
    // A port that is already taken must be refused, not shared with its owner.
    http.set_socket_options([state](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        state->listeningSocket = sock;
    });
    http.Get(kDocumentPath, [state](const httplib::Request& req, httplib::Response& res) {
        bool count = req.has_param("getqsu") && req.get_param_value("getqsu") == "y";
        serveBytes(count ? state->count : state->document,
                   count ? "text/plain; charset=utf-8" : "application/json; charset=utf-8", res);
    });

    if (port == 0) {
        impl->port = http.bind_to_any_port(host);
        if (impl->port <= 0) return fail("cannot listen on " + host);
    } else if (http.bind_to_port(host, port)) {
        impl->port = port;
    } else {
        return fail("cannot listen on " + host + ":" + std::to_string(port));
    }
    // The library listens with a backlog of 5, so a burst of clients connecting at once would
    // have their connections dropped and retried a second later; listening again raises it.
    if (state->listeningSocket >= 0) ::listen(state->listeningSocket, kBacklog);
    impl->thread = std::thread([state] {
        state->http.listen_after_bind();
        state->acceptLoopEnded = true;
    });
    // stop() only reaches a server that is already in its accept loop.
    while (!http.is_running() && !state->acceptLoopEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (state->acceptLoopEnded) {
        impl->thread.join();
        return fail("cannot accept connections on " + host);
    }
    return std::unique_ptr<ProblemServer>(new ProblemServer(std::move(impl)));
}

std::string ProblemServer::baseUrl() const {
    bool ipv6 = impl_->host.find(':') != std::string::npos;
    std::string host = ipv6 ? "[" + impl_->host + "]" : impl_->host;
    return "http://" + host + ":" + std::to_string(impl_->port) + "/";
}

int ProblemServer::port() const { return impl_->port; }

size_t ProblemServer::problemCount() const { return impl_->problems; }

void ProblemServer::stop() {
    if (!impl_->thread.joinable()) return;
    impl_->http.stop();
    impl_->thread.join();
}

std::optional<size_t> documentProblemCount(std::string_view document) {
    cJSON* root = cJSON_ParseWithLength(document.data(), document.size());
    const cJSON* idx = cJSON_IsObject(root) ? cJSON_GetObjectItem(root, "QuestionIdx") : nullptr;
    std::optional<size_t> count;
    if (cJSON_IsArray(idx)) count = static_cast<size_t>(cJSON_GetArraySize(idx));
    cJSON_Delete(root);
    return count;
}

std::optional<std::string> loadDocumentFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        if (error) *error = "cannot read the problem document " + path;
        return std::nullopt;
    }
    return bytes.str();
}

}  // namespace server
