// A whole headless run as the game's main does it: options, engine start with a small test
// application, the script, engine stop.
#include "driver/options.h"
#include "driver/script_runner.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Greeting : engine::Scene {
    std::string sceneName() const override { return "Greeting"; }
};

// Launches like the game: fixed frame interval, a sound, a first scene with one label; and a
// timer that changes the label after 0.5 s of game time.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto& runner = engine::SceneRunner::instance();
        runner.setFrameInterval(1.0 / 60);
        engine::audio().preloadEffect("sound/click.mp3");
        engine::audio().playEffect("sound/click.mp3");
        auto scene = std::make_shared<Greeting>();
        scene->init();
        auto* label = engine::Label::createWithTTF("hello", "fonts/bongothic-Normal.ttf", 25);
        label->setPosition(runner.visibleSize().width / 2, 500);
        scene->addChild(label);
        scene->scheduleOnce([label](float) { label->setString("later"); }, 0.5f, "change");
        enginetest::showNow(scene);  // the first scene; replaces what earlier tests left
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    engine::SurfaceAttributes surfaceAttributes() override { return {}; }
};

}  // namespace

TEST(HeadlessRun, RunsAScriptAgainstALaunchedApplication) {
    const char* argv[] = {"pellando", "--headless", "--script", "-", "--seed", "7"};
    std::string error;
    auto options = driver::parseCommandLine(6, argv, error);
    ASSERT_TRUE(options) << error;
    driver::applyOptions(*options);
    engine::events().take();
    TestApplication app;
    ASSERT_TRUE(engine::startEngine(app, driver::engineOptions(*options)));
    EXPECT_EQ(engine::SceneRunner::instance().visibleSize(), (engine::Size{480, 950}));

    std::istringstream script("print scene\nprint events\nprint texts\nwait 0.5\nprint texts\nprint store\n");
    std::ostringstream out;
    int code = driver::runScript(script, out);
    engine::stopEngine();
    EXPECT_EQ(code, driver::kScriptSucceeded);
    EXPECT_EQ(out.str(), "scene Greeting\neffect sound/click.mp3\ntext 240 500 hello\ntext 240 500 later\n");
}
