#include "server/connection_loop.h"

#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace server {
namespace {

constexpr int kEventsPerWait = 256;
constexpr int kAcceptsPerWake = 64;
constexpr std::size_t kReceiveChunk = 16384;
// After running out of descriptors, accepting is tried again this soon.
constexpr std::chrono::milliseconds kAcceptRetry{100};
constexpr std::chrono::seconds kReportInterval{1};

}  // namespace

ConnectionLoop::ConnectionLoop(int listenFd, int stopFd, const Responses& responses, const ServerSettings& settings,
                               std::atomic<std::size_t>& open)
    : listenFd_(listenFd),
      stopFd_(stopFd),
      responses_(responses),
      settings_(settings),
      open_(open),
      scratch_(kReceiveChunk, '\0') {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) return;
    epoll_event stop{};
    stop.events = EPOLLIN;
    stop.data.ptr = const_cast<int*>(&stopFd_);
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, stopFd_, &stop) != 0) {
        ::close(epoll_);
        epoll_ = -1;
        return;
    }
    resumeAccepting();
}

ConnectionLoop::~ConnectionLoop() {
    for (Connections& queue : queues_)
        for (Connection& c : queue)
            if (c.fd >= 0) ::close(c.fd);
    if (epoll_ >= 0) ::close(epoll_);
}

void ConnectionLoop::run() {
    // sendfile, unlike sendmsg, cannot be told not to raise SIGPIPE on a closed connection;
    // blocked in this thread, it stays pending and harmless, and the write fails with EPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    epoll_event events[kEventsPerWait];
    lastReport_ = Clock::now();
    while (true) {
        int n = epoll_wait(epoll_, events, kEventsPerWait, nextTimeoutMs());
        now_ = Clock::now();
        for (int i = 0; i < n; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &stopFd_) return;
            if (tag == &listenFd_)
                acceptClients();
            else if (static_cast<Connection*>(tag)->fd >= 0)
                serve(*static_cast<Connection*>(tag));
        }
        expire();
        // Connections closed during this round may still have had events in it.
        queues_[kClosed].clear();
        if (!accepting_ && now_ >= resumeAt_) {
            if (open_ < settings_.maxConnections)
                resumeAccepting();
            else
                resumeAt_ = now_ + kAcceptRetry;
        }
        report();
    }
}

void ConnectionLoop::acceptClients() {
    for (int i = 0; i < kAcceptsPerWake && accepting_; ++i) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                ++acceptFailures_;
                if (!makeRoom()) pauseAccepting(now_ + kAcceptRetry);
                return;
            }
            continue;  // the client gave up before it was accepted
        }
        // Room is made only for a client that is there: another loop may have taken it.
        if (open_.fetch_add(1) >= settings_.maxConnections && !makeRoom()) {
            // Every connection of this loop is receiving a response. This client is served
            // anyway; the next ones wait in the listen queue while this loop looks again now
            // and then and the other loops go on.
            pauseAccepting(now_ + kAcceptRetry);
        }
        int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        Connections& idle = queues_[kIdle];
        Connection& c = idle.emplace_back();
        c.fd = fd;
        c.self = std::prev(idle.end());
        c.deadline = now_ + settings_.idleTimeout;
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP;
        ev.data.ptr = &c;
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) != 0) {
            ::close(fd);
            idle.pop_back();
            --open_;
        }
    }
}

// Closes the connection that has waited longest for a request: idle since its last response
// or still sending its head. Connections receiving a response are kept.
bool ConnectionLoop::makeRoom() {
    Connections &idle = queues_[kIdle], &reading = queues_[kReading];
    if (idle.empty() && reading.empty()) return false;
    bool takeIdle = reading.empty() || (!idle.empty() && idle.front().deadline - settings_.idleTimeout <
                                                             reading.front().deadline - settings_.headerTimeout);
    close(takeIdle ? idle.front() : reading.front());
    ++evicted_;
    return true;
}

void ConnectionLoop::pauseAccepting(Clock::time_point until) {
    resumeAt_ = until;
    if (!accepting_) return;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, listenFd_, nullptr);
    accepting_ = false;
}

void ConnectionLoop::resumeAccepting() {
    epoll_event ev{};
    // Every loop waits on the one listening socket; only one of them is woken for a client.
    ev.events = EPOLLIN | EPOLLEXCLUSIVE;
    ev.data.ptr = const_cast<int*>(&listenFd_);
    accepting_ = epoll_ctl(epoll_, EPOLL_CTL_ADD, listenFd_, &ev) == 0;
}

void ConnectionLoop::serve(Connection& c) {
    while (c.fd >= 0) {
        if (c.phase == Phase::Lingering) return drain(c);
        if (c.phase == Phase::Writing) {
            if (!write(c)) return;
        } else if (!startResponse(c) && !receive(c)) {
            return;
        }
    }
}

// Starts the response to the request head in the buffer; false while the head is incomplete.
bool ConnectionLoop::startResponse(Connection& c) {
    // A head can only end, or turn out bad, with a new line or by growing too long; a client
    // that sends its head a byte at a time costs one look at each byte, not one read of all.
    bool worthReading =
        c.received.find('\n', c.unread) != std::string::npos || c.received.size() > settings_.maxHeaderBytes;
    c.unread = c.received.size();
    if (!worthReading) return false;
    RequestHead head = readRequestHead(c.received, settings_.maxHeaderBytes);
    if (head.status == RequestHead::Status::Incomplete) return false;
    c.response = responses_.to(head);
    if (c.response.answer == Answer::DocumentChanged) ++documentChanged_;
    c.received.erase(0, head.length);
    c.unread = 0;
    c.sent = 0;
    c.phase = Phase::Writing;
    moveTo(c, kWriting, now_ + settings_.idleTimeout);
    return true;
}

// Reads what has arrived; false when nothing has (or the connection is closed).
bool ConnectionLoop::receive(Connection& c) {
    std::size_t room = std::min(scratch_.size(), settings_.maxHeaderBytes + 1 - c.received.size());
    ssize_t n = recv(c.fd, scratch_.data(), room, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    if (n <= 0) {
        close(c);
        return false;
    }
    if (c.phase == Phase::Waiting) {
        c.phase = Phase::ReadingHead;
        moveTo(c, kReading, now_ + settings_.headerTimeout);
    }
    c.received.append(scratch_.data(), static_cast<std::size_t>(n));
    return true;
}

// Writes what the socket takes of the response; true when the response is complete.
bool ConnectionLoop::write(Connection& c) {
    const Responses::Response& r = c.response;
    std::size_t inMemory = r.head.size() + r.body.size(), total = inMemory + r.documentBytes;
    while (c.sent < total) {
        ssize_t n = 0;
        if (c.sent < inMemory) {
            iovec parts[2];
            int count = 0;
            if (c.sent < r.head.size())
                parts[count++] = {const_cast<char*>(r.head.data() + c.sent), r.head.size() - c.sent};
            std::size_t bodySent = c.sent > r.head.size() ? c.sent - r.head.size() : 0;
            if (bodySent < r.body.size())
                parts[count++] = {const_cast<char*>(r.body.data() + bodySent), r.body.size() - bodySent};
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = static_cast<std::size_t>(count);
            n = sendmsg(c.fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT | (r.documentBytes ? MSG_MORE : 0));
        } else {
            off_t offset = static_cast<off_t>(c.sent - inMemory);
            n = sendfile(c.fd, responses_.documentFd(), &offset, total - c.sent);
            if (n == 0) {
                // The file was cut short after it was opened: the client sees a body shorter
                // than its head said.
                close(c);
                return false;
            }
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            watch(c, true);
            return false;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(c);
            return false;
        }
        c.sent += static_cast<std::size_t>(n);
        moveTo(c, kWriting, now_ + settings_.idleTimeout);
    }
    watch(c, false);
    if (c.response.keepAlive) {
        c.phase = c.received.empty() ? Phase::Waiting : Phase::ReadingHead;
        moveTo(c, c.received.empty() ? kIdle : kReading,
               now_ + (c.received.empty() ? settings_.idleTimeout : settings_.headerTimeout));
    } else {
        // Closing at once could reset the connection over unread request bytes and lose the
        // response; the client sees the end of it and closes first.
        shutdown(c.fd, SHUT_WR);
        c.phase = Phase::Lingering;
        c.received.clear();
        moveTo(c, kIdle, now_ + settings_.idleTimeout);
    }
    return true;
}

void ConnectionLoop::drain(Connection& c) {
    while (true) {
        ssize_t n = recv(c.fd, scratch_.data(), scratch_.size(), 0);
        if (n > 0) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n < 0 && errno == EINTR) continue;
        return close(c);
    }
}

void ConnectionLoop::moveTo(Connection& c, Queue queue, Clock::time_point deadline) {
    queues_[queue].splice(queues_[queue].end(), queues_[c.queue], c.self);
    c.queue = queue;
    c.deadline = deadline;
}

void ConnectionLoop::watch(Connection& c, bool forWrite) {
    if (c.wantsWrite == forWrite) return;
    epoll_event ev{};
    // While writing, a client's half-close is not waited for: it would wake the loop for as
    // long as the socket stays full.
    ev.events = forWrite ? EPOLLOUT : EPOLLIN | EPOLLRDHUP;
    ev.data.ptr = &c;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev);
    c.wantsWrite = forWrite;
}

void ConnectionLoop::close(Connection& c) {
    if (c.fd < 0) return;
    ::close(c.fd);
    c.fd = -1;
    --open_;
    moveTo(c, kClosed, now_);
}

void ConnectionLoop::expire() {
    for (Queue queue : {kIdle, kReading, kWriting}) {
        Connections& q = queues_[queue];
        while (!q.empty() && q.front().deadline <= now_) {
            if (queue == kReading) ++headersLate_;
            if (queue == kWriting) ++stalled_;
            close(q.front());
        }
    }
}

int ConnectionLoop::nextTimeoutMs() const {
    Clock::time_point next = Clock::time_point::max();
    for (Queue queue : {kIdle, kReading, kWriting})
        if (!queues_[queue].empty()) next = std::min(next, queues_[queue].front().deadline);
    if (!accepting_) next = std::min(next, resumeAt_);
    if (evicted_ + headersLate_ + stalled_ + acceptFailures_ + documentChanged_ > 0)
        next = std::min(next, lastReport_ + kReportInterval);
    if (next == Clock::time_point::max()) return -1;
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(wait)>(wait, 0, 60'000));
}

void ConnectionLoop::report() {
    if (now_ - lastReport_ < kReportInterval) return;
    auto say = [this](std::size_t& count, const std::string& what) {
        if (count == 0) return;
        std::string line = "problem server: " + std::to_string(count) + " " + what;
        if (settings_.log)
            settings_.log(line);
        else
            std::cerr << line << std::endl;
        count = 0;
    };
    say(evicted_, "connection(s) closed to make room at the limit of " + std::to_string(settings_.maxConnections) +
                      " connections");
    say(headersLate_, "connection(s) closed: the request head did not arrive within " +
                          std::to_string(settings_.headerTimeout.count()) + " ms");
    say(stalled_, "connection(s) closed: the client read nothing of its response for " +
                      std::to_string(settings_.idleTimeout.count()) + " ms");
    say(documentChanged_, "request(s) for the document refused: its file has changed since the server opened it");
    say(acceptFailures_, "time(s) no connection could be accepted: out of file descriptors");
    lastReport_ = now_;
}

}  // namespace server
