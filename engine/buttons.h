// Buttons as a player reaches them: the button items of a scene that a tap on their centre would
// press, and pressing one that way (the driver's `press` and the desktop's keys both do).
#pragma once

#include <vector>

namespace engine {

class MenuItem;
class Scene;

// Button items a tap could reach: visible in the tree, enabled, in an enabled menu, their centre
// on the screen and not scrolled out of a list; in drawing order (the last is the top-most).
std::vector<MenuItem*> pressableItems(const Scene& scene);

// The top-most pressable item with `tag`, or null.
MenuItem* pressableItem(const Scene& scene, int tag);

// Taps the centre of the top-most pressable item of the running scene with `tag`, as a touch that
// begins and ends there; false when there is none.
bool pressButton(int tag);

}  // namespace engine
