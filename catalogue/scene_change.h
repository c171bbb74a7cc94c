// Asking for a change of scene. A scene names the row of the flow it wants and hands over what
// the new scene needs; the game's scene flow (installed at start-up) builds the scene and shows it,
// so that no scene needs to know another.
#pragma once

#include "catalogue/handover.h"

#include <functional>

enum class SceneChange {
    IntroToList,  // the problem set has arrived
    TabToList,  // LIST, FAVORITE or HISTORY tab
    ListToSolve,  // a thumbnail, a search hit or the RANDOM tab
    NextProblem,  // the solve scene's next-problem button
    BackToList,  // the solve scene's back-to-list button
    LevelToList,  // the level dialog closed after a level change
};

// Builds the new scene of `change` (a solve scene from `handover`) and replaces the running
// scene by it; false when the new scene could not be built, and then nothing changes.
using SceneFlow = std::function<bool(SceneChange change, HandoverArrays handover)>;

// Installs the flow that changeScene asks.
void setSceneFlow(SceneFlow flow);

// Asks the installed flow for `change`; `handover` matters only to the rows that open a solve
// scene. False (and logged) when there is no flow or the new scene could not be built.
// (The default is spelt HandoverArrays(): for a braced one, the web build's clang 14 leaves out
// the vector constructor it calls.)
bool changeScene(SceneChange change, HandoverArrays handover = HandoverArrays());
