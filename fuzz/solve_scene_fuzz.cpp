// A whole solve scene, headless, opened on a fuzzed problem as the list hands one over and
// driven by fuzzed taps on board points and buttons, with messages dismissed on the way.
// Input: the thirteen hand-over fields after QuestionIdx, one a line, then two bytes an action:
// a board point, a button, a wait or a dismissal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/data_singleton.h"
#include "app/scene_flow.h"
#include "catalogue/handover.h"
#include "catalogue/selection.h"
#include "driver/scene_queries.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/message_box.h"
#include "engine/scene_runner.h"
#include "engine/store.h"
#include "engine/touch.h"
#include "engine/url_opener.h"
#include "fuzz/engine_at_exit.h"
#include "solve/solve.h"

namespace {

constexpr int kFields = 13;
constexpr std::size_t kMaxActions = 24;
constexpr int kMaxWaitFrames = 600;  // ten seconds of game time an input, at most
constexpr int kBackToList = 13;  // leaves the scene for the list, which is not under test here

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::SceneRunner::instance().frame(1.0f / 60);
}

void touch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Touch t;
    t.location = t.previousLocation = t.startLocation = at;
    std::vector<engine::Touch> touches{t};
    engine::SceneRunner::instance().dispatchTouches(phase, touches);
}

void tapNode(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 at = node.convertToWorldSpace({size.width / 2, size.height / 2});
    touch(engine::TouchPhase::Began, at);
    frames(1);
    touch(engine::TouchPhase::Ended, at);
}

std::vector<int> pressableTags(const Solve& s) {
    std::vector<int> tags;
    std::istringstream list(driver::pressableTags(s));
    for (std::string tag; std::getline(list, tag, ',');)
        if (!tag.empty() && std::stoi(tag) != kBackToList) tags.push_back(std::stoi(tag));
    return tags;
}

CatalogueColumns problemOf(const std::string& input, std::size_t& end) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (static_cast<int>(fields.size()) < kFields) {
        std::size_t newline = input.find('\n', start);
        fields.push_back(input.substr(start, newline == std::string::npos ? std::string::npos : newline - start));
        start = newline == std::string::npos ? input.size() : newline + 1;
    }
    end = start;
    CatalogueColumns c;
    c.sel_QuestionIdx = {"1", "2"};
    std::vector<std::string>* columns[kFields] = {
        &c.sel_QuestionData, &c.sel_PyosikData,    &c.sel_QuestionOrd,     &c.sel_QuestionOrdResult, &c.sel_Subject,
        &c.sel_Content,      &c.sel_Vod,           &c.sel_Location,        &c.sel_AppBadukpanSize,   &c.sel_AnswerData,
        &c.sel_JungdapYN,    &c.sel_JungdapShowYN, &c.sel_AnswerPyosikData};
    // The same problem twice, so that the next-problem button has somewhere to go.
    for (int i = 0; i < kFields; ++i) *columns[i] = {fields[i], fields[i]};
    c.sel_Level = {"2", "2"};
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepareEngine();
    static const bool once = [] {
        engine::setTimeSource([] { return std::int64_t{1000}; });
        engine::setUrlOpenerHeadless(true);
        // The next-problem button empties its scene and asks the flow for the next one, as in
        // the game; without the flow the emptied scene would stay on with its grids gone.
        installSceneFlow();
        return true;
    }();
    (void)once;
    engine::setStore(engine::makeMemoryStore());
    engine::store().setInt("background_sound", 1);
    engine::store().setInt("effect_sound", 1);
    while (engine::currentMessageBox()) engine::dismissMessageBox();
    *DataSingleton::getInstance() = DataSingleton{};

    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t actions = 0;
    const CatalogueColumns columns = problemOf(input, actions);
    if (!setCurrentProblem(columns, 0)) std::abort();
    std::shared_ptr<Solve> scene = std::apply(&Solve::createScene, prepareHandover(columns));
    if (!scene) return 0;
    engine::SceneRunner& runner = engine::SceneRunner::instance();
    if (runner.runningScene())
        runner.replaceScene(scene);
    else
        runner.runWithScene(scene);
    frames(1);

    int waited = 0;
    for (std::size_t i = actions; i + 1 < input.size() && (i - actions) / 2 < kMaxActions; i += 2) {
        const auto kind = static_cast<std::uint8_t>(input[i]), arg = static_cast<std::uint8_t>(input[i + 1]);
        Solve* running = dynamic_cast<Solve*>(runner.runningScene());
        if (!running) break;
        if (kind >= 0xF0) {
            if (engine::currentMessageBox()) engine::dismissMessageBox();
        } else if (kind >= 0xE0) {
            // Lets panels pass and replies come, up to about four seconds at a time.
            const int wait = std::min<int>(arg, kMaxWaitFrames - waited);
            waited += wait;
            frames(wait);
        } else if (kind >= 0xC0) {
            std::vector<int> tags = pressableTags(*running);
            if (!tags.empty()) tapNode(*driver::pressableItem(*running, tags[arg % tags.size()]));
        } else {
            tapNode(*running->cross_grid[kind % 19][arg % 19]);
        }
        frames(2);
    }
    engine::events().take();
    return 0;
}
