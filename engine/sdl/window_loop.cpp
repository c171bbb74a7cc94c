// The window's frame loop: SDL events to touches, typing, background and foreground; one frame
// per frame interval while something moves, paced by sleeping; at rest it sleeps until the next
// event or timer, and a frame is drawn only when what shows may have changed; no frames while
// the window is minimised.
#include "engine/backend.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sdl/window_view.h"
#include "engine/text_field.h"
#include "engine/touch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A long stall (a slow load, a dragged window) must not make actions and timers leap.
constexpr double kLongestFrame = 0.1;

// A message box or a scene change in progress holds the keyboard as it holds touches.
TextField* typingTarget() {
    auto& runner = SceneRunner::instance();
    if (currentMessageBox() || runner.inTransition() || !runner.runningScene()) return nullptr;
    return topVisibleTextField(*runner.runningScene());
}

double now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

class WindowLoop {
public:
    WindowLoop(Application& app, sdl::WindowView& view) : app_(app), view_(view) {}

    int run() {
        auto& runner = SceneRunner::instance();
        double last = now();
        double due = last;  // when the next frame should start
        bool rested = false;  // slept since the last frame because nothing had to run
        while (!quit_) {
            if (!runner.loopRunning()) {
                // In the background nothing runs: sleep in the event queue until something happens.
                SDL_Event event;
                if (SDL_WaitEvent(&event)) handle(event);
                last = due = now();
                continue;
            }
            SDL_Event event;
            while (SDL_PollEvent(&event)) handle(event);
            if (quit_ || !runner.loopRunning()) continue;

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
                handle(event);
                continue;
            }

            double start = now();
            // Time slept at rest is real time for the timers; only a stall while things move is
            // cut short, so that actions do not leap.
            runner.frame(static_cast<float>(rested ? start - last : std::min(start - last, kLongestFrame)));
            last = start;
            if (rested) due = start;
            rested = false;
            if (runner.takeRedraw()) view_.drawFrame();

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

private:
    // Sleeps until an event arrives (true) or `seconds` have passed (false).
    static bool waitForEvent(SDL_Event& event, double seconds) {
        if (std::isinf(seconds)) return SDL_WaitEvent(&event) != 0;
        return SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000))) != 0;
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) touch(TouchPhase::Began, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (pressed_) touch(TouchPhase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed_)
                touch(TouchPhase::Ended, event.button.x, event.button.y);
            break;
        case SDL_TEXTINPUT:
            if (TextField* field = typingTarget()) {
                field->insertText(event.text.text);
                SceneRunner::instance().requestRedraw();
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE)
                if (TextField* field = typingTarget()) {
                    field->deleteBackward();
                    SceneRunner::instance().requestRedraw();
                }
            break;
        default:
            break;
        }
    }

    void windowEvent(const SDL_WindowEvent& window) {
        switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!background_) {
                background_ = true;
                if (pressed_) cancelTouch();
                app_.applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (background_) {
                background_ = false;
                app_.applicationWillEnterForeground();
            }
            SceneRunner::instance().requestRedraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SceneRunner::instance().requestRedraw();
            break;
        default:
            break;
        }
    }

    void touch(TouchPhase phase, int x, int y) {
        Vec2 at = view_.toDesign(x, y);
        if (phase == TouchPhase::Began) {
            current_ = Touch{0, at, at, at};
            pressed_ = true;
        } else {
            current_.previousLocation = current_.location;
            current_.location = at;
        }
        if (phase == TouchPhase::Ended) pressed_ = false;
        std::vector<Touch> touches{current_};
        SceneRunner::instance().dispatchTouches(phase, touches);
    }

    // A touch held while the window goes away would otherwise never end.
    void cancelTouch() {
        pressed_ = false;
        std::vector<Touch> touches{current_};
        SceneRunner::instance().dispatchTouches(TouchPhase::Cancelled, touches);
    }

    Application& app_;
    sdl::WindowView& view_;
    Touch current_;
    bool pressed_ = false;
    bool background_ = false;
    bool quit_ = false;
};

}  // namespace

int runWindowLoop(Application& app) {
    auto* view = dynamic_cast<sdl::WindowView*>(SceneRunner::instance().view());
    if (!view) {
        log("engine", "there is no window to run", LogLevel::Error);
        return 1;
    }
    SDL_StartTextInput();
    return WindowLoop(app, *view).run();
}

}  // namespace engine
