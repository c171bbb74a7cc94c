// Start-up to the first frame drawn, cold, with the game's assets: the sound device opened and
// every effect and music track preloaded, every picture of the asset folder decoded, the
// fonts opened, and a first scene drawn by the software renderer.
#include "catalogue/sound_files.h"
#include "engine/audio.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sdl/canvas.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::setAudio(engine::makeMixerAudio());
        for (const char* file : kEffectFiles) engine::audio().preloadEffect(file);
        for (const char* file : kMusicFiles) engine::audio().preloadMusic(file);
        state.counters["sound_ms"] = secondsSince(start) * 1000;

        auto pictures = std::chrono::steady_clock::now();
        fs::path root(PELLANDO_ASSET_DIR);
        for (const auto& entry :
             fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink))
            if (entry.path().extension() == ".png") engine::loadImage(fs::relative(entry.path(), root).string());
        state.counters["pictures_ms"] = secondsSince(pictures) * 1000;

        auto scene = std::make_shared<engine::Scene>();
        scene->init();
        auto* background = engine::Sprite::create("intro_bg.png");
        background->setPosition(240, 475);
        scene->addChild(background);
        auto* loading = engine::Sprite::create("loading.png");
        loading->setPosition(240, 300);
        scene->addChild(loading);
        auto* label = engine::Label::createWithTTF("문제를 받고 있습니다", "fonts/bongothic_bold.ttf", 24);
        label->setPosition(240, 250);
        scene->addChild(label);
        engine::SceneRunner::instance().replaceScene(scene);
        engine::SceneRunner::instance().frame(1.0f / 60);
        auto canvas = engine::sdl::Canvas::create({480, 950});
        canvas->drawFrame();
        benchmark::DoNotOptimize(canvas->surface()->pixels);
        state.SetIterationTime(secondsSince(start));
        state.counters["total_ms"] = secondsSince(start) * 1000;
    }
    engine::setAudio(nullptr);
}
// Once per process: a second run would find everything cached.
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
