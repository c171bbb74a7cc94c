// One thread's share of the server's connections: an epoll loop that accepts from the shared
// listening socket, reads request heads, writes responses without blocking, and closes the
// connections whose time is up.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <string>

#include "server/responses.h"
#include "server/server_settings.h"

namespace server {

class ConnectionLoop {
public:
    // Serves clients of `listenFd` until `stopFd` (an eventfd) becomes readable. `open` counts
    // the connections of every loop of the server, which together hold at most the settings'
    // maxConnections. `responses`, `settings` and `open` must outlive the loop.
    ConnectionLoop(int listenFd, int stopFd, const Responses& responses, const ServerSettings& settings,
                   std::atomic<std::size_t>& open);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    bool ready() const { return epoll_ >= 0; }
    void run();

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Waiting, ReadingHead, Writing, Lingering };
    // Each list keeps its connections in the order their deadlines fall due.
    enum Queue { kIdle, kReading, kWriting, kClosed, kQueues };
    struct Connection;
    using Connections = std::list<Connection>;
    struct Connection {
        int fd = -1;
        Phase phase = Phase::Waiting;
        Queue queue = kIdle;
        Connections::iterator self;
        Clock::time_point deadline;
        std::string received;
        std::size_t unread = 0;  // bytes of `received` not yet looked at for a new line
        Responses::Response response;
        std::size_t sent = 0;
        bool wantsWrite = false;
    };

    void acceptClients();
    bool makeRoom();
    void pauseAccepting(Clock::time_point until);
    void resumeAccepting();
    void serve(Connection& c);
    bool startResponse(Connection& c);
    bool receive(Connection& c);
    bool write(Connection& c);
    void drain(Connection& c);
    void moveTo(Connection& c, Queue queue, Clock::time_point deadline);
    void watch(Connection& c, bool forWrite);
    void close(Connection& c);
    void expire();
    int nextTimeoutMs() const;
    void report();

    const int listenFd_, stopFd_;
    const Responses& responses_;
    const ServerSettings& settings_;
    std::atomic<std::size_t>& open_;
    int epoll_ = -1;
    Connections queues_[kQueues];
    bool accepting_ = false;
    Clock::time_point now_, resumeAt_, lastReport_;
    std::string scratch_;
    // Connections closed by a limit since the last report.
    std::size_t evicted_ = 0, headersLate_ = 0, stalled_ = 0, acceptFailures_ = 0;
    std::size_t documentChanged_ = 0;  // requests for the document refused since the last report
};

}  // namespace server
