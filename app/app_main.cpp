// Start-up in its seven steps, and the frame loop stopped in the background.
#include "app/app_main.h"

#include "app/scene_flow.h"
#include "catalogue/intro.h"
#include "catalogue/sound_files.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/scene_runner.h"
#include "engine/view.h"

#include <memory>

namespace {
constexpr engine::Size kDesign{480, 950};
}

bool AppMain::applicationDidFinishLaunching() {
    auto& runner = engine::SceneRunner::instance();
    if (!runner.view()) {
        runner.setView(engine::View::createWindow("PELLANDO", kDesign));
        if (runner.view()) runner.view()->setIcon("window_icon.png");
    }
    runner.setProjection2D();
    runner.setFrameInterval(1.0 / 60);
    if (runner.view()) runner.view()->setDesignResolution(kDesign, engine::ResolutionPolicy::ShowAll);

    auto& audio = engine::audio();
    for (const char* effect : kEffectFiles) audio.preloadEffect(effect);
    for (const char* music : kMusicFiles) audio.preloadMusic(music);

    installSceneFlow();
    auto intro = Intro::createScene();
    if (!intro) {
        engine::log("main", "the loading scene could not be created", engine::LogLevel::Error);
        return true;
    }
    runner.runWithScene(intro);
    return true;
}

void AppMain::applicationDidEnterBackground() { engine::SceneRunner::instance().stopLoop(); }

void AppMain::applicationWillEnterForeground() { engine::SceneRunner::instance().startLoop(); }

engine::SurfaceAttributes AppMain::surfaceAttributes() {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisampling = 0};
}

AppMain& nativeStart() {
    static std::unique_ptr<AppMain> app;
    engine::log("main", "native part loaded: creating the application", engine::LogLevel::Debug);
    app = std::make_unique<AppMain>();
    return *app;
}
