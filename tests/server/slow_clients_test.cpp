// Clients that send slowly, send nothing or read nothing neither stall the server nor keep
// their connections past its deadlines.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <mutex>
#include <thread>
#include <vector>

#include "server/problem_server.h"
#include "tests/server/raw_client.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kDocument = "{\"QuestionIdx\":[1,2,3]}";

struct LogLines {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool has(const std::string& part) {
        std::lock_guard lock(mutex);
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

std::unique_ptr<server::ProblemServer> startServer(server::ServerSettings settings, LogLines& log,
                                                   const std::string& document = kDocument) {
    settings.log = [&log](const std::string& line) {
        std::lock_guard lock(log.mutex);
        log.lines.push_back(line);
    };
    std::string error;
    auto s = server::ProblemServer::start(document, "127.0.0.1", 0, &error, std::move(settings));
    EXPECT_TRUE(s) << error;
    return s;
}

// Time to the whole answer to a count request on a new connection; nothing when it fails.
std::optional<Clock::duration> timedCountRequest(int port) {
    auto start = Clock::now();
    int fd = server_test::connectTo(port);
    if (fd < 0) return std::nullopt;
    std::string got;
    if (server_test::sendAll(fd, "GET /go/api/apilist.php?getqsu=y HTTP/1.1\r\nConnection: close\r\n\r\n"))
        got = server_test::receiveUntil(fd, [](const std::string& g) { return g.ends_with("\r\n\r\n3"); });
    close(fd);
    if (!got.starts_with("HTTP/1.1 200 OK") || !got.ends_with("\r\n\r\n3")) return std::nullopt;
    return Clock::now() - start;
}

// A client that asks for the document and reads none of it: with a small receive buffer (set
// before connecting, to bound the window) a large document soon fills both ends.
int nonReadingDownload(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        !server_test::sendAll(fd, "GET /go/api/apilist.php HTTP/1.1\r\n\r\n")) {
        close(fd);
        return -1;
    }
    return fd;
}

// Larger than the socket buffers of both ends together, so a client that reads nothing stalls it.
const std::string kBigDocument = "{\"QuestionIdx\":[1,2,3],\"Padding\":\"" + std::string(32 << 20, 'x') + "\"}";

bool canOpenDescriptors(rlim_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur >= wanted) return true;
    if (limit.rlim_max < wanted) return false;
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

TEST(SlowClients, FiveHundredSlowHeadsDoNotDelayOthersAndAreDroppedByDeadlineOrForRoom) {
    constexpr int kSlow = 500;
    if (!canOpenDescriptors(2 * kSlow + 100)) GTEST_SKIP() << "too few file descriptors for " << kSlow << " clients";
    struct Case {
        std::size_t maxConnections;
        unsigned threads;
        const char* logged;
    } cases[] = {
        {1024, 1, "did not arrive within"},  // all held until the header deadline
        {100, 4, "closed to make room at the limit"},  // the oldest dropped for each newcomer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxConnections);
        LogLines log;
        server::ServerSettings settings;
        settings.headerTimeout = 1500ms;
        settings.maxConnections = c.maxConnections;
        settings.threads = c.threads;
        auto s = startServer(settings, log);
        ASSERT_TRUE(s);
        auto opened = Clock::now();
        std::vector<int> slow;
        for (int i = 0; i < kSlow; ++i) {
            int fd = server_test::connectTo(s->port());
            ASSERT_GE(fd, 0);
            server_test::sendAll(fd, "GET /go/api/apilist.php HTTP/1.1\r\nX-Slow: ");
            slow.push_back(fd);
        }
        // Each round, every slow client sends one more byte of its head, and a new client asks.
        Clock::duration slowest{};
        for (int round = 0; round < 10; ++round) {
            for (int fd : slow) send(fd, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::optional<Clock::duration> took = timedCountRequest(s->port());
            ASSERT_TRUE(took) << "round " << round;
            slowest = std::max(slowest, *took);
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_LT(slowest, 100ms);
        int closedEarly = 0;
        for (int fd : slow) closedEarly += server_test::closedByPeer(fd, 0ms);
        if (c.maxConnections > kSlow) {
            ASSERT_LT(Clock::now() - opened, settings.headerTimeout) << "the check came too late to mean anything";
            EXPECT_EQ(closedEarly, 0);
        } else {
            EXPECT_GE(closedEarly, kSlow - static_cast<int>(c.maxConnections));
        }
        int closed = 0;
        for (int fd : slow) closed += server_test::closedByPeer(fd, 3s);
        EXPECT_EQ(closed, kSlow);
        for (int fd : slow) close(fd);
        // Reports come at most once a second.
        for (int i = 0; i < 30 && !log.has(c.logged); ++i) std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(log.has(c.logged));
    }
}

TEST(SlowClients, SilentIdleAndNonReadingClientsAreClosedAfterTheIdleTimeout) {
    LogLines log;
    server::ServerSettings settings;
    settings.idleTimeout = 300ms;
    auto s = startServer(settings, log, kBigDocument);
    ASSERT_TRUE(s);

    int silent = server_test::connectTo(s->port());
    int idle = server_test::connectTo(s->port());
    ASSERT_TRUE(server_test::sendAll(idle, "GET /go/api/apilist.php?getqsu=y HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(server_test::receiveUntil(idle, [](const std::string& g) {
                    return g.ends_with("\r\n\r\n3");
                }).ends_with("\r\n\r\n3"));
    int reader = nonReadingDownload(s->port());
    ASSERT_GE(reader, 0);

    std::this_thread::sleep_for(settings.idleTimeout + 400ms);
    for (int fd : {silent, idle, reader}) {
        EXPECT_TRUE(server_test::closedByPeer(fd, 3s));
        close(fd);
    }
    for (int i = 0; i < 30 && !log.has("read nothing of its response"); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(log.has("read nothing of its response"));
}

TEST(SlowClients, WhenEveryConnectionIsReceivingNewClientsWaitForAFreeOne) {
    LogLines log;
    server::ServerSettings settings;
    settings.maxConnections = 2;
    settings.idleTimeout = 500ms;
    auto s = startServer(settings, log, kBigDocument);
    ASSERT_TRUE(s);
    std::vector<int> stalled = {nonReadingDownload(s->port()), nonReadingDownload(s->port())};
    std::this_thread::sleep_for(100ms);
    // The loop serves the client that finds the bound full, then stops accepting; the next one
    // waits until a stalled download is dropped.
    EXPECT_TRUE(timedCountRequest(s->port()));
    std::optional<Clock::duration> waited = timedCountRequest(s->port());
    ASSERT_TRUE(waited);
    EXPECT_GT(*waited, 200ms);
    for (int fd : stalled) close(fd);
}

}  // namespace
