// The HTTP client against servers on this machine: what answers, refusals, stalls and broken
// connections become, and that completions run only where and when the main thread asks.
#include "engine/http.h"
#include "tests/support/local_servers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Sends one request and runs completions on this thread until it has been answered.
std::optional<engine::HttpResponse> fetch(engine::HttpClient& client, const std::string& url,
                                          std::size_t maxBodyBytes = engine::HttpClient::kDefaultMaxBodyBytes) {
    // Written by the completion, which runs inside deliverCompletions on this thread, so it needs
    // no lock.
    std::optional<engine::HttpResponse> got;
    client.get(
        url, nullptr, [&](engine::HttpClient*, engine::HttpResponse& r) { got = std::move(r); }, maxBodyBytes);
    // An answer that does not come within ten seconds leaves the result empty, so the caller's
    // assertion fails instead of the test hanging.
    for (auto deadline = std::chrono::steady_clock::now() + 10s; !got && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(2ms);
        client.deliverCompletions();
    }
    return got;
}

TEST(Http, AnswersBecomeResponsesWithTheBodyByteForByte) {
    std::string binary;
    // Runs through all 256 byte values twice, so a body cut at a NUL or treated as text would
    // differ.
    for (int i = 0; i < 512; ++i) binary += static_cast<char>(i % 256);
    std::string large(3 << 20, '\0');
    // The pattern repeats every 251 bytes, a prime, so it does not line up with blocks of a power
    // of two: a block of 4096 bytes lost or swapped on the way changes what follows.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7919 % 251);

    LocalServer local;
    auto serve = [&](const char* path, int status, std::string body) {
        // The handler runs after serve has returned, so it captures status and body by copy.
        local.server.Get(path, [=](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(body, "application/octet-stream");
            // The target is a path that answers 200, so a client that followed the redirect would
            // report 200 and the text body instead of 302 and "elsewhere".
            if (status == 302) r.set_header("Location", "/text");
        });
    };
    struct Case {
        const char* path;
        int status;
        std::string body;
        bool succeeded;
    };
    const Case cases[] = {
        {"/text", 200, "1234문제", true},    {"/binary", 200, binary, true},   {"/large", 200, large, true},
        {"/empty", 204, "", true},           {"/missing", 404, "nope", false}, {"/broken", 500, "oops", false},
        {"/moved", 302, "elsewhere", false},  // redirects are not followed
    };
    for (const Case& c : cases) serve(c.path, c.status, c.body);
    local.start();

    engine::HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = fetch(client, local.url(c.path));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->succeeded, c.succeeded);
        EXPECT_EQ(r->status, c.status);
        // Compared with == inside EXPECT_TRUE so that a mismatch reports the size rather than
        // printing megabytes of body.
        EXPECT_TRUE(r->body == c.body) << "body of " << r->body.size() << " bytes differs";
        // A failing status still delivers its body, and the error names the status: "/missing"
        // gives "nope" and an error containing 404.
        if (c.succeeded)
            EXPECT_EQ(r->error, "");
        else
            EXPECT_NE(r->error.find(std::to_string(c.status)), std::string::npos) << r->error;
    }
    EXPECT_EQ(client.inFlight(), 0);
}

TEST(Http, ABodyPastTheBoundFailsAsSoonAsItShows) {
    // 1 << 20 is 1048576, the number the error text is searched for below.
    constexpr std::size_t kBound = 1 << 20;
    const std::string atTheBound(kBound, 'x');
    // Atomic because a server thread adds to it while the test thread reads it. It is declared
    // before the server, so it outlives the handlers that refer to it.
    std::atomic<std::size_t> endlessSent{0};
    LocalServer local;
    local.server.Get("/at",
                     [&](const httplib::Request&, httplib::Response& r) { r.set_content(atTheBound, "text/plain"); });
    local.server.Get(
        "/over", [&](const httplib::Request&, httplib::Response& r) { r.set_content(atTheBound + "x", "text/plain"); });
    // Chunked, so no length is announced: only the bytes as they come can tell.
    local.server.Get("/endless", [&](const httplib::Request&, httplib::Response& r) {
        // The provider never calls sink.done(), so the body has no end of its own; sending stops
        // when sink.write reports false after the client has hung up.
        r.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 << 10, 'y');
            endlessSent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        });
    });
    local.start();
    engine::HttpClient client;

    auto at = fetch(client, local.url("/at"), kBound);
    ASSERT_TRUE(at);
    EXPECT_TRUE(at->succeeded) << at->error;
    EXPECT_EQ(at->body.size(), kBound);
    // Reserved once from the announced length, not grown by doubling.
    EXPECT_LT(at->body.capacity(), kBound + 4096);

    // The first path exceeds the bound by one byte with its length announced, the second without
    // any announced length; both must end in the same error and hand over no partial body.
    for (const char* path : {"/over", "/endless"}) {
        SCOPED_TRACE(path);
        auto r = fetch(client, local.url(path), kBound);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->succeeded);
        EXPECT_NE(r->error.find("longer than the 1048576 bytes allowed"), std::string::npos) << r->error;
        EXPECT_TRUE(r->body.empty());
    }
    // The endless body was cut off near the bound (socket buffers hold a few chunks more).
    EXPECT_LT(endlessSent.load(), 16 * kBound);
}

TEST(Http, TransportFailuresFailWithAReason) {
    RawSocket refusing(false);
    // Nothing here accepts on this socket or writes to it, so the request can end only by the
    // client's timeout.
    RawSocket stalled(true);
    RawSocket breaking(true);
    // Answers with a promise of 100 bytes, sends 10 and hangs up.
    std::thread breaker([&] {
        // Blocks until the loop below reaches the broken case, which is why it has a thread of its
        // own: the loop is waiting for the answer meanwhile.
        int connection = accept(breaking.fd(), nullptr, nullptr);
        char request[4096];
        (void)!read(connection, request, sizeof request);
        // The array ends in a NUL that the write leaves out, so exactly 10 of the 100 promised
        // bytes arrive and 90 remain.
        const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789";
        (void)!write(connection, answer, sizeof answer - 1);
        close(connection);
    });

    engine::HttpClient client;
    // Short enough for the stalled case to fail well within the ten seconds that fetch waits.
    client.setTimeout(0.3);
    struct Case {
        const char* name;
        std::string url;
        const char* reason;
    };
    // Each reason is only a fragment of the expected error; "onnect" matches both "Connect" and
    // "connect". The last two cases have no usable HTTP address, and must still complete with an
    // error.
    for (const Case& c : {Case{"refused", refusing.url(), "onnect"}, Case{"stalled", stalled.url(), "timed out"},
                          Case{"broken", breaking.url(), "remaining"}, Case{"not http", "ftp://127.0.0.1/", "ftp"},
                          Case{"no address", "", "URL"}}) {
        SCOPED_TRACE(c.name);
        auto r = fetch(client, c.url);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->succeeded);
        EXPECT_NE(r->error.find(c.reason), std::string::npos) << r->error;
    }
    breaker.join();
}

TEST(Http, CompletionRunsOnlyWhenTheMainThreadAsksAndHoldsItsTargetTillThen) {
    LocalServer local;
    std::atomic<bool> answered{false};
    local.server.Get("/count", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content("90", "text/plain");
        answered = true;
    });
    local.start();
    engine::HttpClient client;
    // Moved into the request below, which leaves the client's side as the only owner; the weak
    // pointer then shows when the target is let go.
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> watch = target;
    bool ran = false;
    std::thread::id ranOn;
    client.get(local.url("/count"), std::move(target), [&](engine::HttpClient* c, const engine::HttpResponse& r) {
        ran = true;
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(c, &client);
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(r.body, "90");
    });
    EXPECT_EQ(client.inFlight(), 1);
    while (!answered) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(100ms);  // time for the worker to queue the response
    // The response may already have arrived, yet without deliverCompletions it must not run; until
    // then it counts as in flight and keeps its target alive.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(client.inFlight(), 1);

    for (auto deadline = std::chrono::steady_clock::now() + 10s; !ran && std::chrono::steady_clock::now() < deadline;)
        client.deliverCompletions();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The loop looks at ran only after deliverCompletions has returned, so by then the target must
    // have been released along with the completion.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(client.inFlight(), 0);
}

TEST(Http, AStalledRequestDoesNotHoldUpAnother) {
    RawSocket stalled(true);
    LocalServer local;
    local.server.Get("/set",
                     [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
    local.start();
    engine::HttpClient client;
    bool stalledDone = false;
    // Asked for first, so a client that worked through its requests one after another would keep
    // the second waiting behind this one.
    client.get(stalled.url(), nullptr, [&](engine::HttpClient*, const engine::HttpResponse&) { stalledDone = true; });
    auto r = fetch(client, local.url("/set"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->succeeded);
    EXPECT_FALSE(stalledDone);
    // The one left is the stalled request, still unanswered when the other has been delivered.
    EXPECT_EQ(client.inFlight(), 1);
}

TEST(Http, ClosingWithRequestsOutstandingDropsThemAndReleasesTheirTargets) {
    RawSocket stalled(true);
    auto target = std::make_shared<int>(1);
    std::weak_ptr<int> watch = target;
    bool ran = false;
    {
        // The inner scope destroys the client while its request is outstanding; the checks after
        // it show that this frees the target without running the completion.
        engine::HttpClient client;
        client.get(stalled.url(), std::move(target),
                   [&](engine::HttpClient*, const engine::HttpResponse&) { ran = true; });
        std::this_thread::sleep_for(50ms);  // let the worker start the transfer
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
}

TEST(Http, AShutdownAskedForByACompletionWaitsForTheDeliveryToEnd) {
    LocalServer local;
    local.server.Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_content("a", "text/plain"); });
    local.start();
    engine::HttpClient client;
    RawSocket stalled(true);
    bool stalledRan = false;
    client.get(stalled.url(), nullptr, [&](engine::HttpClient*, const engine::HttpResponse&) { stalledRan = true; });
    bool ran = false;
    // Calls shutdown from inside deliverCompletions, while the client is still working through its
    // deliveries.
    client.get(local.url("/a"), nullptr, [&](engine::HttpClient* c, const engine::HttpResponse&) {
        ran = true;
        c->shutdown();
    });
    for (auto deadline = std::chrono::steady_clock::now() + 10s; !ran && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(2ms);
        client.deliverCompletions();
    }
    ASSERT_TRUE(ran);
    EXPECT_EQ(client.inFlight(), 0);  // the stalled request went with the worker
    // Delivering after a shutdown must be harmless, and must not bring back the request that was
    // dropped.
    client.deliverCompletions();
    EXPECT_FALSE(stalledRan);
    bool late = false;
    // A request made after the shutdown is accepted without a crash, but the delivery that follows
    // must not run its completion.
    client.get(local.url("/a"), nullptr, [&](engine::HttpClient*, const engine::HttpResponse&) { late = true; });
    client.deliverCompletions();
    EXPECT_FALSE(late);
}

TEST(HttpDeathTest, TheProcessExitsCleanlyWithRequestsOutstanding) {
    // The threadsafe style starts the test program afresh for the child instead of continuing from
    // a bare fork, which would carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RawSocket stalled(true);
    // The shared client is still holding the request when std::exit starts the process's cleanup.
    // Exit code 3 would mean the completion had run; a crash or hang would also keep the expected
    // 0 from appearing.
    EXPECT_EXIT(
        {
            engine::HttpClient::instance().get(stalled.url(), std::make_shared<int>(1),
                                               [](engine::HttpClient*, const engine::HttpResponse&) { std::_Exit(3); });
            std::this_thread::sleep_for(50ms);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
