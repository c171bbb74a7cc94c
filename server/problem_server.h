// The problem server: serves one problem document at the two endpoints the game asks,
// "go/api/apilist.php" (the document) and "go/api/apilist.php?getqsu=y" (the number of
// problems), on its own threads. Embedded by the game and run by pellando-server.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class ProblemServer {
public:
    // Serves `documentBytes` on host:port (port 0: a free port). Nothing when the document is
    // not a JSON object with a "QuestionIdx" array or the address cannot be bound; then
    // `error`, when given, says why.
    static std::unique_ptr<ProblemServer> start(std::string documentBytes, std::string host = "127.0.0.1", int port = 0,
                                                std::string* error = nullptr);
    ~ProblemServer();
    ProblemServer(const ProblemServer&) = delete;
    ProblemServer& operator=(const ProblemServer&) = delete;

    // "http://HOST:PORT/"; the game's request paths join onto it.
    std::string baseUrl() const;
    int port() const;
    std::size_t problemCount() const;
    // Stops answering and joins the server's threads, which takes up to a second while a client
    // holds an idle connection open; safe to call more than once.
    void stop();

private:
    struct Impl;
    explicit ProblemServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The number of problems of a document: the length of its "QuestionIdx" array, looked up
// without regard to letter case as the game does. Nothing when there is no such array.
std::optional<std::size_t> documentProblemCount(std::string_view document);

// The bytes of a document file; nothing when it cannot be read, with the reason in `error`.
std::optional<std::string> loadDocumentFile(const std::string& path, std::string* error = nullptr);

}  // namespace server
