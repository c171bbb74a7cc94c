// Steps of the solve scene that several of its controls share.
#pragma once

#include "solve/solve.h"

// Shows the is-favourite button when `favourite`, else the make-favourite button; only the one
// on show takes touches.
void show_favourite_state(Solve& s, bool favourite);

// The next-problem button: counts the press and moves on to the next problem of the selection
// (or a random one in the RANDOM tab) in a new scene.
void go_to_next_problem(Solve& s);
