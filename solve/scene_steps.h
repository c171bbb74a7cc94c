// Steps of the solve scene that several of its controls and rules share.
#pragma once

#include "solve/solve.h"

#include <functional>

// Shows the is-favourite button when `favourite`, else the make-favourite button; only the one
// on show takes touches.
void show_favourite_state(Solve& s, bool favourite);

// The next-problem button: counts the press and moves on to the next problem of the selection
// (or a random one in the RANDOM tab) in a new scene.
void go_to_next_problem(Solve& s);

// Every sprite of `grid` hidden.
void hide_grid(Solve::Grid& grid);
// Every plain and last-move stone of both colours hidden.
void hide_stones(Solve& s);

// The end and history-step buttons in place of the practice button (`on`), or the other way round.
void show_history_buttons(Solve& s, bool on);

// Where the result panels wait between passes: off the left edge, at mid-height.
engine::Vec2 parked_panel_position(engine::Size visible);

// Shows `panel` and passes it across the window: in from the left (after a wait of `lead` at the
// parked point), a stay of `stay` at the centre, out to the right, then `after`.
void pass_panel(engine::Sprite* panel, engine::Size visible, float stay, std::function<void()> after, float lead = 0);
