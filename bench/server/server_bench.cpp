// Downloads of a 1,000-problem document by 32 concurrent keep-alive clients: downloads per
// second and median latency. Serves it with the embedded server, or measures the server at
// PELLANDO_BENCH_URL (for example nginx serving the same file, written to PELLANDO_BENCH_DOC).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "server/problem_server.h"
#include "tools/problems/document.h"
#include "tools/problems/sgf_problem.h"

namespace {

// The fixture is parsed once and encoded a thousand times with only questionIdx changed, so the
// records differ in nothing but their index, 1 to 1000.
std::string thousandProblems() {
    std::ifstream in(std::filesystem::path(PROBLEM_FIXTURES) / "kill.sgf");
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<problems::SourceProblem> p = problems::problemFromSgf(text.str(), error);
    if (!p) {
        std::fprintf(stderr, "the fixture kill.sgf does not build: %s\n", error.c_str());
        std::exit(1);
    }
    std::vector<problems::ProblemRecord> records;
    for (int i = 1; i <= 1000; ++i) {
        p->problem.questionIdx = i;
        records.push_back(problems::encode(p->problem));
    }
    return problems::writeDocument(records);
}

struct Target {
    std::string document;
    std::unique_ptr<server::ProblemServer> server;
    std::string host;
    int port = 0;
};

// The first caller builds the target while the other client threads wait on the static's
// initialisation, so all of them share one document and one server. Both last until the process
// exits.
Target& target() {
    static Target t = [] {
        Target t;
        t.document = thousandProblems();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // any download starts.
        if (const char* path = std::getenv("PELLANDO_BENCH_DOC")) std::ofstream(path, std::ios::binary) << t.document;
        std::string url = std::getenv("PELLANDO_BENCH_URL") ? std::getenv("PELLANDO_BENCH_URL") : "";
        if (url.empty()) {
            t.server = server::ProblemServer::start(t.document);
            url = t.server->baseUrl();
        }
        // "http://HOST:PORT/"
        size_t colon = url.rfind(':');
        // The URL must name a port, since the last colon splits it. With localhost as host that
        // colon is at index 16, so 16 - 7 = 9 characters are taken from index 7; stoi then stops
        // at the closing slash.
        t.host = url.substr(7, colon - 7);
        t.port = std::stoi(url.substr(colon + 1));
        return t;
    }();
    return t;
}

std::mutex latencyMutex;
std::vector<double> latencies;

void BM_Download(benchmark::State& state) {
    Target& t = target();
    // Clearing without the lock works because the threads enter the timed loop together and append
    // only after it. It also drops the samples of earlier, shorter runs.
    if (state.thread_index() == 0) latencies.clear();
    httplib::Client client(t.host, t.port);
    client.set_keep_alive(true);
    // Each thread collects its own samples, so no lock is taken while downloads are timed.
    std::vector<double> mine;
    size_t bytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        httplib::Result res = client.Get("/go/api/apilist.php");
        mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The size check also binds an outside server: it must serve a document exactly as long as
        // the one built here.
        if (!res || res->status != 200 || res->body.size() != t.document.size()) {
            state.SkipWithError("a download failed");
            break;
        }
        bytes += res->body.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    {
        std::lock_guard lock(latencyMutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
    }
    // The last thread to finish reports the median over every client's downloads.
    static std::atomic<int> done{0};
    // The library adds up a counter over all threads, so one thread alone sets these; 32 equal
    // medians would otherwise be reported as their sum.
    if (++done == state.threads()) {
        done = 0;
        std::lock_guard lock(latencyMutex);
        // Only the middle element needs its sorted place. With an even count this is the upper of
        // the two middle values: of four samples, the third smallest.
        std::nth_element(latencies.begin(), latencies.begin() + latencies.size() / 2, latencies.end());
        state.counters["median_ms"] = latencies.empty() ? 0 : latencies[latencies.size() / 2];
        state.counters["document_kB"] = t.document.size() / 1000.0;
    }
}
BENCHMARK(BM_Download)->Threads(32)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Download)->Threads(1)->UseRealTime()->MinTime(1.0);

}  // namespace
