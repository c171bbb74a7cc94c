// What the player is told when the store cannot keep their progress, the same for every store.
#pragma once

namespace engine {

// The message box that tells the player their progress is kept only until the game closes (the
// log has said why).
void tellPlayerProgressIsNotSaved();

}  // namespace engine
