// The modal, non-blocking message box: drawn by the engine over the running scene with its title,
// text and an OK button. Touches go only to OK while it shows; timers and actions go on. Several
// boxes queue and show one after the other.
#pragma once

#include <string>

namespace engine {

void showMessageBox(const std::string& text, const std::string& title);

}  // namespace engine
