// The scene flow: the one place that decides how a new scene replaces the running one. Each
// change names its row of the flow; the scene that triggers it builds the new scene and hands
// it over here.
#pragma once

#include <memory>

namespace engine {
class Scene;
}

enum class SceneChange {
    IntroToList,  // the problem set has arrived
    TabToList,  // LIST, FAVORITE or HISTORY tab
    ListToSolve,  // a thumbnail, a search hit or the RANDOM tab
    NextProblem,  // the solve scene's next-problem button
    BackToList,  // the solve scene's back-to-list button
    LevelToList,  // the level dialog closed after a level change
};

// Replaces the running scene by `next` with the change's transition. A missing scene changes
// nothing (and is logged), so a failed scene creation never reaches the runner.
void changeScene(SceneChange change, std::shared_ptr<engine::Scene> next);
