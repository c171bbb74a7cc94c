// A list scene built from a 10,000-problem set of one level (selection, the first page of
// thumbnails and the four dialogs, the page picker's 2,000 pages among them) next to cJSON_Parse
// alone of the same bytes; and reopening the page picker on that selection, with the solve counts
// in a memory store and in the SQLite store the game uses.
#include "app/data_singleton.h"
#include "browser/list.h"
#include "browser/menu_dialog.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"
#include "engine/store.h"
#include "tests/browser/documents.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kProblems = 10000;

// Problems shaped like the real ones: 40 stones, six answer lines, a Korean subject, some links.
const std::string& bigDocument() {
    static const std::string doc = [] {
        auto point = [](int n) { return std::to_string(n % 19) + "_" + std::to_string((n * 7) % 19); };
        std::vector<browser_test::Problem> problems = browser_test::numbered(kProblems, 1000);
        for (int j = 0; j < kProblems; ++j) {
            browser_test::Problem& p = problems[j];
            for (int k = 0; k < 40; ++k) p.data += (k ? "," : "") + point(j + k) + (k % 2 ? "_white" : "_black");
            p.answers.clear();
            for (int line = 0; line < 6; ++line)
                for (int k = 0; k < 10; ++k)
                    p.answers +=
                        (line || k ? (k ? "," : ";") : "") + point(j + line + k) + "_" + std::to_string(1 + k % 2);
            p.subject = "사활 문제 " + std::to_string(j);
            p.vod = j % 4 ? "" : "https://video.example/lesson/" + std::to_string(j);
            p.location = j % 2 ? "LT" : "RB";
        }
        return browser_test::document(problems);
    }();
    return doc;
}

void setUp(std::unique_ptr<engine::Store> store) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    engine::setAudio(engine::makeRecordingAudio());
    engine::setStore(std::move(store));
    engine::store().setInt("level", 2);
    for (int j = 0; j < kProblems; j += 3) engine::store().setInt(std::to_string(1000 + j), 1);
    DataSingleton* shared = DataSingleton::getInstance();
    shared->tab_mode = 12001;
    shared->json_text = bigDocument();
}

void BM_ParseAlone(benchmark::State& state) {
    const std::string& doc = bigDocument();
    for (auto _ : state) {
        cJSON* parsed = cJSON_Parse(doc.c_str());
        benchmark::DoNotOptimize(parsed);
        cJSON_Delete(parsed);
    }
    state.counters["MB"] = static_cast<double>(doc.size()) / 1e6;
}
BENCHMARK(BM_ParseAlone)->Unit(benchmark::kMillisecond);

void BM_BuildListScene(benchmark::State& state) {
    setUp(engine::makeMemoryStore());
    for (auto _ : state) {
        std::shared_ptr<List> list = List::createScene();
        benchmark::DoNotOptimize(list.get());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildListScene)->Unit(benchmark::kMillisecond);

// A store file of its own in the temporary folder, removed afterwards.
struct StoreFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pellando-browser-bench-" + std::to_string(::getpid()) + ".sqlite");
    ~StoreFile() { std::filesystem::remove(path); }
};

void BM_OpenPagePicker(benchmark::State& state) {
    const StoreFile file;
    setUp(state.range(0) ? engine::openStore(file.path.string()) : engine::makeMemoryStore());
    std::shared_ptr<List> list = List::createScene();
    for (auto _ : state) {
        list->menu_dialog->showDialog(0);
        state.PauseTiming();
        list->menu_dialog->hideDialog(0);
        engine::SceneRunner::instance().frame(0);
        state.ResumeTiming();
    }
    state.counters["pages"] = list->menu_dialog->page_count;
}
BENCHMARK(BM_OpenPagePicker)->Arg(0)->Arg(1)->ArgName("sqlite")->Unit(benchmark::kMillisecond);

}  // namespace
