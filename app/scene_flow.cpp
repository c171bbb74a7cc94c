// Which transition each change of scene uses.
#include "app/scene_flow.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
}

void changeScene(SceneChange change, std::shared_ptr<engine::Scene> next) {
    if (!next) {
        engine::log("main", "scene change skipped: the new scene could not be created", engine::LogLevel::Error);
        return;
    }
    auto& runner = engine::SceneRunner::instance();
    switch (change) {
    case SceneChange::IntroToList:
    case SceneChange::TabToList:
    case SceneChange::ListToSolve:
    case SceneChange::NextProblem:
        runner.replaceScene(std::move(next), engine::Slide::FromRight, kSlideSeconds);
        break;
    case SceneChange::BackToList:
        runner.replaceScene(std::move(next), engine::Slide::FromLeft, kSlideSeconds);
        break;
    case SceneChange::LevelToList:
        runner.replaceScene(std::move(next));
        break;
    }
}
