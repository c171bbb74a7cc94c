// A list scene built from a 10,000-problem set of one level (selection, the first page of
// thumbnails and the four dialogs, the page picker closed: its 2,000 pages are made when it
// opens) next to cJSON_Parse alone of the same bytes; reopening the page picker on that
// selection, with the solve counts in a memory store and in the SQLite store the game uses; and
// one frame of the open page picker at 2,000 and 6,464 pages, standing still and with its grid
// moving, drawn by the software renderer.
#include "app/data_singleton.h"
#include "browser/list.h"
#include "browser/menu_dialog.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sdl/canvas.h"
#include "engine/store.h"
#include "tests/browser/documents.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kProblems = 10000;

// Problems shaped like the real ones: 40 stones, six answer lines, a Korean subject, some links.
const std::string& bigDocument(int count = kProblems) {
    static std::map<int, std::string> made;
    std::string& doc = made[count];
    if (doc.empty()) {
        auto point = [](int n) { return std::to_string(n % 19) + "_" + std::to_string((n * 7) % 19); };
        std::vector<browser_test::Problem> problems = browser_test::numbered(count, 1000);
        for (int j = 0; j < count; ++j) {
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
        doc = browser_test::document(problems);
    }
    return doc;
}

void setUp(std::unique_ptr<engine::Store> store, int count = kProblems) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    engine::setAudio(engine::makeRecordingAudio());
    engine::setStore(std::move(store));
    engine::store().setInt("level", 2);
    for (int j = 0; j < kProblems; j += 3) engine::store().setInt(std::to_string(1000 + j), 1);
    DataSingleton* shared = DataSingleton::getInstance();
    shared->tab_mode = 12001;
    shared->json_text = bigDocument(count);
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

namespace {

// Five problems a page, so the argument is the number of pages; the picker shows the stored
// current page, the first. Its yardstick: a frame of the same list with the picker closed. With
// `scrolling`, the page grid moves between frames, as while a finger drags it.
void drawFrames(benchmark::State& state, int pages, bool picker, bool scrolling = false) {
    setUp(engine::makeMemoryStore(), pages * 5);
    std::shared_ptr<List> list = List::createScene();
    auto& runner = engine::SceneRunner::instance();
    runner.replaceScene(list);
    if (picker) list->menu_dialog->showDialog(0);
    runner.frame(1.0f / 60);
    auto canvas = engine::sdl::Canvas::create({480, 950});
    canvas->drawFrame();  // textures are made once, as in a running game
    engine::Node* grid = scrolling ? list->menu_dialog->page_view->getInnerContainer() : nullptr;
    float step = 1;
    for (auto _ : state) {
        if (grid) {
            grid->setPosition(grid->getPosition().x, grid->getPosition().y + step);
            step = -step;
        }
        canvas->drawFrame();
        benchmark::DoNotOptimize(canvas->surface()->pixels);
    }
    state.counters["pages"] = list->menu_dialog->page_count;
    list->menu_dialog->hideDialog(0);
    runner.frame(1.0f / 60);
}

void BM_ListFrame(benchmark::State& state) { drawFrames(state, 2000, false); }
BENCHMARK(BM_ListFrame)->Unit(benchmark::kMillisecond);

void BM_PagePickerFrame(benchmark::State& state) { drawFrames(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(BM_PagePickerFrame)->Arg(2000)->Arg(6464)->ArgName("pages")->Unit(benchmark::kMillisecond);

void BM_PagePickerFrameScrolling(benchmark::State& state) { drawFrames(state, 6464, true, true); }
BENCHMARK(BM_PagePickerFrameScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
