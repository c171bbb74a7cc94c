// The modal, non-blocking message box: drawn by the engine over the running scene with its title,
// text and an OK button. Touches go only to OK while it shows; timers and actions go on. Boxes
// shown while one is up queue behind it.
#pragma once

#include "engine/geometry.h"

#include <functional>
#include <string>

namespace engine {

// Shows (or queues) a box; records the driver event "message TITLE|TEXT". `onOk` runs when the
// box is closed with its OK button, after it has gone (so it may show another box).
void showMessageBox(const std::string& text, const std::string& title, std::function<void()> onOk = {});

struct MessageBoxView {
    std::string title;
    std::string text;
    Rect panel;  // design coordinates
    Rect okButton;  // design coordinates
    std::function<void()> onOk;
};

// The box on show, or null.
const MessageBoxView* currentMessageBox();
// Closes the box on show (as its OK button does); the next queued one, if any, shows.
void dismissMessageBox();

}  // namespace engine
