// The page's frame loop: the browser calls one turn per display frame (its animation-frame
// callback), so nothing spins and a hidden tab costs nothing; the frames run and draw under the
// same rules as the desktop window's. Typing comes from the page's own text input, which raises
// a phone's keyboard; the page asks whether a field wants it.
#include "engine/backend.h"

#include "engine/log.h"
#include "engine/scene_runner.h"
#include "engine/sdl/window_input.h"
#include "engine/sdl/window_view.h"
#include "engine/text_field.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

struct BrowserLoop {
    BrowserLoop(Application& app, sdl::WindowView& view) : input(app, view), view(view) {}
    sdl::WindowInput input;
    sdl::WindowView& view;
    double last = 0;  // when the last frame ran, in seconds
    bool rested = false;  // frames skipped since the last one because nothing had to run
    int canvasWidth = 0, canvasHeight = 0;  // the drawing buffer's size at the last look
};

// Setting a canvas's size clears it, and the browser may do so (a turned phone, a zoom) without a
// size change SDL would report: the frame is drawn again whenever the buffer's size moves.
void redrawWhenResized(BrowserLoop& state) {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    if (width == state.canvasWidth && height == state.canvasHeight) return;
    state.canvasWidth = width;
    state.canvasHeight = height;
    SceneRunner::instance().requestRedraw();
}

std::unique_ptr<BrowserLoop>& loop() {
    static std::unique_ptr<BrowserLoop> instance;
    return instance;
}

double now() { return emscripten_get_now() / 1000; }

// One display frame. At rest (nothing moves, no timer due, nothing to redraw) it only looks for
// input, as the desktop window sleeps; the browser stops calling in a hidden tab.
void turn(void*) {
    BrowserLoop& state = *loop();
    auto& runner = SceneRunner::instance();
    const double start = now();
    SDL_PumpEvents();
    if (state.rested && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        // The clock catches up before the input's handlers start timers of their own, so that
        // the time at rest does not count towards those.
        runner.frame(static_cast<float>(start - state.last));
        state.last = start;
        state.rested = false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) state.input.handle(event);
    redrawWhenResized(state);
    if (!runner.loopRunning()) {
        state.last = start;
        return;
    }
    if (!runner.redrawPending() && state.last + runner.secondsToNextFrame() > start) {
        state.rested = true;
        return;
    }
    // Displays faster than the game's frame rate get a frame every other callback or so, as the
    // desktop window would; the allowance keeps a 60 Hz display from skipping frames.
    if (!state.rested && !runner.redrawPending() && start - state.last < runner.frameInterval() * 0.8) return;
    // Time at rest is real time for the timers; only a stall while things move is cut short.
    const double dt = start - state.last;
    runner.frame(static_cast<float>(state.rested ? dt : std::min(dt, sdl::kLongestFrame)));
    state.last = start;
    state.rested = false;
    if (runner.takeRedraw()) state.view.drawFrame();
}

}  // namespace

int runWindowLoop(Application& app) {
    auto* view = dynamic_cast<sdl::WindowView*>(SceneRunner::instance().view());
    if (!view) {
        log("engine", "there is no canvas to draw on", LogLevel::Error);
        return 1;
    }
    loop() = std::make_unique<BrowserLoop>(app, *view);
    loop()->last = now();
    // Hands control to the browser for good (main goes no further): from here on the page's
    // frames drive the game.
    emscripten_set_main_loop_arg(turn, nullptr, 0, 1);
    return 0;
}

}  // namespace engine

// The page's side of typing. The text field's current text, or null when no field takes typing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellando_text_field() {
    const engine::TextField* field = engine::sdl::typingTarget();
    return field ? field->getString().c_str() : nullptr;
}

// Replaces the field's text by what the page's input holds (the field's length limit applies);
// returns the text the field kept, for the page to show back.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellando_set_text(const char* utf8) {
    engine::TextField* field = engine::sdl::typingTarget();
    if (!field) return nullptr;
    field->setString(utf8 ? utf8 : "");
    engine::SceneRunner::instance().requestRedraw();
    return field->getString().c_str();
}
