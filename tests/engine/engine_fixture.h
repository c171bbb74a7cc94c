// Shared set-up of the engine tests: a fresh scene running on the real runner, frames of 1/60 s,
// touches, and fixture images in a temporary folder.
#pragma once

#include "engine/message_box.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "tests/engine/png_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace enginetest {

inline constexpr float kFrame = 1.f / 60;

// A node that counts its destruction.
struct Counted : engine::Node {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

// Stops every action and timer of a tree: an earlier test's call-backs point at its locals.
inline void silence(engine::Node& n) {
    n.stopAllActions();
    n.unscheduleAll();
    for (engine::Node* c : n.getChildren()) silence(*c);
}

// Shows `scene` at once in place of whatever runs; nothing of an earlier test stays shown.
inline void showNow(const std::shared_ptr<engine::Scene>& scene) {
    auto& runner = engine::SceneRunner::instance();
    while (engine::currentMessageBox()) engine::dismissMessageBox();
    runner.startLoop();
    for (const auto& shown : runner.shownScenes()) silence(*shown.scene);
    if (runner.runningScene()) {
        runner.replaceScene(scene);
        runner.frame(0);
    } else {
        runner.runWithScene(scene);
    }
}

inline std::shared_ptr<engine::Scene> showFreshScene() {
    auto scene = std::make_shared<engine::Scene>();
    scene->init();
    showNow(scene);
    return scene;
}

inline void frames(int n) {
    for (int i = 0; i < n; ++i) engine::SceneRunner::instance().frame(kFrame);
}

inline void touch(engine::TouchPhase phase, engine::Vec2 at, engine::Vec2 previous = {-1, -1}) {
    engine::Touch t;
    t.location = at;
    t.previousLocation = previous.x < 0 ? at : previous;
    t.startLocation = at;
    std::vector<engine::Touch> touches{t};
    engine::SceneRunner::instance().dispatchTouches(phase, touches);
}

inline void tap(engine::Vec2 at) {
    touch(engine::TouchPhase::Began, at);
    frames(1);
    touch(engine::TouchPhase::Ended, at);
}

// A PNG of the given size in the test's temporary folder, by absolute path.
inline std::string fixtureImage(int width, int height) {
    // One folder per process: ctest runs the tests of a binary side by side.
    auto dir = std::filesystem::temp_directory_path() / ("pellando-engine-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / ("image_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    if (!std::filesystem::exists(path)) { EXPECT_TRUE(fixture::writePng(path.string(), width, height)); }
    return path.string();
}

}  // namespace enginetest
