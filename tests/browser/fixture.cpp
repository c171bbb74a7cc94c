// The browser test fixture.
#include "tests/browser/fixture.h"

#include "app/data_singleton.h"
#include "app/scene_flow.h"
#include "driver/scene_queries.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/draw_order.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/message_box.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"
#include "engine/store.h"
#include "tests/engine/engine_fixture.h"

#include <cmath>

namespace browser_test {

// Gives every test the same start and then works the list scene through real touches and frames.
// Global settings, store and shared state are replaced before the first scene is shown, and the
// closing events() drops what the set-up itself recorded. The clock stands still at 7, so that
// nothing depends on the real time.
void BrowserTest::SetUp() {
    installSceneFlow();
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    engine::setAudio(engine::makeRecordingAudio());
    engine::setStore(engine::makeMemoryStore());
    // As the loading scene leaves them on a fresh start.
    engine::store().setInt("effect_sound", 1);
    engine::store().setInt("background_sound", 1);
    engine::events().setRecording(true);
    engine::setTimeSource([] { return std::int64_t{7}; });
    *DataSingleton::getInstance() = DataSingleton();
    enginetest::showFreshScene();
    events();
}

// The time source is global and would outlive the test, so the fixed one is taken out again.
void BrowserTest::TearDown() { engine::setTimeSource({}); }

// The text has to be in place before createScene, which builds the list from it. The returned
// pointer does not own the scene and is good only while the engine keeps it.
List* BrowserTest::open(const std::vector<Problem>& problems) {
    DataSingleton::getInstance()->json_text = document(problems);
    auto list = List::createScene();
    enginetest::showNow(list);
    return list.get();
}

List* BrowserTest::shownList() { return dynamic_cast<List*>(engine::SceneRunner::instance().runningScene()); }

// True means that a tap was sent, not that the button acted on it. The extra frame lets the engine
// work on what the tap started.
bool BrowserTest::press(int tag) {
    engine::Scene* scene = engine::SceneRunner::instance().runningScene();
    engine::MenuItem* item = scene ? driver::pressableItem(*scene, tag) : nullptr;
    if (!item) return false;
    const engine::Size s = item->getContentSize();
    enginetest::tap(item->convertToWorldSpace({s.width / 2, s.height / 2}));
    enginetest::frames(1);
    return true;
}

std::string BrowserTest::pressable() {
    engine::Scene* scene = engine::SceneRunner::instance().runningScene();
    return scene ? driver::pressableTags(*scene) : std::string();
}

std::vector<std::string> BrowserTest::events() { return engine::events().take(); }

// Rounds to whole frames, 0.6 s to 36, as cutting off could lose a frame to float error.
void BrowserTest::advance(float seconds) { enginetest::frames(static_cast<int>(std::lround(seconds * 60))); }

std::vector<std::string> BrowserTest::texts(const engine::Node& root) {
    std::vector<std::string> out;
    for (const engine::Node* n : engine::drawOrder(root))
        if (auto* label = dynamic_cast<const engine::Label*>(n); label && label->isVisibleInTree())
            out.push_back(label->getString());
    return out;
}

// The anchor is a fraction of the size: 0.5 of a 100 point side is local 50.
engine::Vec2 worldAnchor(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.getAnchorPoint();
    return node.convertToWorldSpace({a.x * s.width, a.y * s.height});
}

}  // namespace browser_test
