// Which scene each change of scene builds, and with which transition it arrives.
#include "app/scene_flow.h"

#include "browser/list.h"
#include "catalogue/scene_change.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "solve/solve.h"

#include <memory>
#include <tuple>
#include <utility>

namespace {

constexpr float kSlideSeconds = 0.5f;

std::shared_ptr<engine::Scene> build(SceneChange change, HandoverArrays handover) {
    switch (change) {
    case SceneChange::ListToSolve:
    case SceneChange::NextProblem:
        return std::apply(&Solve::createScene, std::move(handover));
    case SceneChange::IntroToList:
    case SceneChange::TabToList:
    case SceneChange::BackToList:
    case SceneChange::LevelToList:
        return List::createScene();
    }
    return nullptr;
}

bool change(SceneChange change, HandoverArrays handover) {
    std::shared_ptr<engine::Scene> next = build(change, std::move(handover));
    if (!next) {
        engine::log("main", "scene change skipped: the new scene could not be created", engine::LogLevel::Error);
        return false;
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
    return true;
}

}  // namespace

void installSceneFlow() { setSceneFlow(change); }
