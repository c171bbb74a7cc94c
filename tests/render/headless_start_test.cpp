// Starting headless: no window, no video and no sound device, a plain view in place before the
// application launches (so its own window step does nothing), sounds recorded as events.
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/scene_runner.h"
#include "engine/view.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class LaunchProbe : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto& runner = engine::SceneRunner::instance();
        viewAtLaunch = runner.view();
        if (!runner.view()) runner.setView(engine::View::createWindow("PELLANDO", {480, 950}));
        engine::audio().playEffect("sound/click.mp3");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    engine::SurfaceAttributes surfaceAttributes() override { return {}; }
    const engine::View* viewAtLaunch = nullptr;
};

TEST(HeadlessStart, OpensNoDeviceAndRecordsSounds) {
    engine::events().take();
    engine::events().setRecording(true);
    LaunchProbe app;
    engine::EngineOptions options;
    options.headless = true;
    options.assetRoot = PELLANDO_ASSET_DIR;
    ASSERT_TRUE(engine::startEngine(app, options));
    EXPECT_NE(app.viewAtLaunch, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0u);
    auto lines = engine::events().take();
    engine::events().setRecording(false);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "effect sound/click.mp3"), lines.end());
    engine::stopEngine();
}

}  // namespace
