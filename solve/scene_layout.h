// The layout of the solve scene around its board: background, panels, buttons and texts.
#pragma once

#include "solve/solve.h"

#include <string>

// Five wooden tiles from the top of the window down.
void add_background(Solve& s);

// The result panels and the message panel, hidden and parked off screen.
void add_panels(Solve& s);

// The controls, the favourite pair (showing the open problem's state) and the answer buttons.
void add_buttons(Solve& s);

// Title, content lines and the turn caption.
void add_texts(Solve& s);

// The caption that says who plays first and what the task is: "1" asks to live, any other
// result to kill.
std::string turn_caption(const std::string& questionOrd, const std::string& questionOrdResult);
