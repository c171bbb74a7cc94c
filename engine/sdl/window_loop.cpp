// The window's frame loop: one frame per frame interval while something moves, paced by
// sleeping; at rest it sleeps until the next event or timer, and a frame is drawn only when what
// shows may have changed; no frames while the window is minimised.
#include "engine/backend.h"

#include "engine/log.h"
#include "engine/scene_runner.h"
#include "engine/sdl/window_input.h"
#include "engine/sdl/window_view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

double now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// Sleeps until an event arrives (true) or `seconds` have passed (false).
bool waitForEvent(SDL_Event& event, double seconds) {
    if (std::isinf(seconds)) return SDL_WaitEvent(&event) != 0;
    return SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000))) != 0;
}

int runLoop(sdl::WindowInput& input, sdl::WindowView& view) {
    auto& runner = SceneRunner::instance();
    double last = now();
    double due = last;  // when the next frame should start
    bool rested = false;  // slept since the last frame because nothing had to run
    while (!input.quitRequested()) {
        if (!runner.loopRunning()) {
            // In the background nothing runs: sleep in the event queue until something happens.
            SDL_Event event;
            if (SDL_WaitEvent(&event)) input.handle(event);
            last = due = now();
            continue;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.handle(event);
        if (input.quitRequested() || !runner.loopRunning()) continue;

        const double wake = last + runner.secondsToNextFrame();
        if (!runner.redrawPending() && wake > now()) {
            rested = true;
            if (!waitForEvent(event, wake - now())) continue;
            // The clock catches up before the event's handlers start timers of their own, so
            // that the time slept does not count towards those.
            const double start = now();
            runner.frame(static_cast<float>(start - last));
            last = due = start;
            rested = false;
            input.handle(event);
            continue;
        }

        double start = now();
        // Time slept at rest is real time for the timers; only a stall while things move is
        // cut short, so that actions do not leap.
        runner.frame(static_cast<float>(rested ? start - last : std::min(start - last, sdl::kLongestFrame)));
        last = start;
        if (rested) due = start;
        rested = false;
        if (runner.takeRedraw()) view.drawFrame();

        // Deadlines rather than fixed sleeps, so that the rounding of each sleep does not add
        // up; after a stall the schedule starts afresh instead of rushing to catch up.
        due += runner.frameInterval();
        double wait = due - now();
        if (wait < -runner.frameInterval())
            due = now();
        else if (wait > 0.001)
            SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return 0;
}

}  // namespace

int runWindowLoop(Application& app) {
    auto* view = dynamic_cast<sdl::WindowView*>(SceneRunner::instance().view());
    if (!view) {
        log("engine", "there is no window to run", LogLevel::Error);
        return 1;
    }
    SDL_StartTextInput();
    sdl::WindowInput input(app, *view);
    return runLoop(input, *view);
}

}  // namespace engine
