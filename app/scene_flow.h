// The scene flow: the one place that builds the scene of each change and decides how it replaces
// the running one.
#pragma once

// Installs the game's flow as the one that every scene's changeScene asks.
void installSceneFlow();
