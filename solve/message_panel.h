// The message panel: the verdict of an ending and the message of the marks on the board, in a
// dark panel that opens just below the header's buttons and waits above the window.
#pragma once

#include "solve/solve.h"

#include <optional>
#include <string>

enum class Verdict { Right, Half, Wrong };

// How an answer line's result code judges: "1" right, "2" half right, anything else wrong.
Verdict verdict_of(const std::string& resultCode);

// Puts `message` (lines separated by "@") into the panel, wrapped to its width, under the verdict
// strip when there is a verdict. When the lines do not fit, the font steps down a little and then
// the panel grows downwards. Whatever the panel held before, except its button, goes.
void fill_message_panel(Solve& s, const std::string& message, std::optional<Verdict> verdict);

// Everything in the panel but its button goes.
void empty_message_panel(Solve& s);

// The panel slides into view over `seconds` and the answer buttons wait for it.
void open_message_panel(Solve& s, float seconds);

// The panel slides out of the window and the answer buttons take touches again.
void put_message_panel_away(Solve& s);

// Where the closed panel waits: above the window, its button out of reach.
engine::Vec2 put_away_message_panel_position(engine::Size visible);

// Where the open panel stands: its top just below the star and close buttons; a panel of its
// picture's height ends where the board begins.
engine::Vec2 open_message_panel_position(const Solve& s);
