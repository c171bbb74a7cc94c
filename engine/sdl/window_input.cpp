// Turning the window's SDL events into touches, typing, keys, the wheel and background /
// foreground calls.
#include "engine/sdl/window_input.h"

#include "engine/application.h"
#include "engine/message_box.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sdl/desktop_input.h"
#include "engine/sdl/window_view.h"
#include "engine/text_field.h"

#include <vector>

namespace engine::sdl {

// Sorts each SDL event by type and passes it on: the left mouse button becomes a single touch for
// the scene runner, text and Backspace go to the field that typingTarget finds at that moment, and
// other keys and the wheel go to keyDown and mouseWheel. pressed_ ties a press, its moves and its
// release into one touch, and background_ keeps the background and foreground calls alternating.
// Closing only sets quit_, which the frame loop reads.
TextField* typingTarget() {
    auto& runner = SceneRunner::instance();
    if (currentMessageBox() || runner.inTransition() || !runner.runningScene()) return nullptr;
    return topVisibleTextField(*runner.runningScene());
}

void WindowInput::handle(const SDL_Event& event) {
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
        // A release counts only while a touch is held: after cancelTouch the button may still come
        // up, and that must not end the touch a second time.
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
        // Backspace comes as a key press, not as text input, so it is handled here; with no field
        // to type in it does nothing and is not passed to keyDown.
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            if (TextField* field = typingTarget()) {
                field->deleteBackward();
                SceneRunner::instance().requestRedraw();
            }
        } else {
            keyDown(event.key);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (!pressed_) mouseWheel(event.wheel, view_);
        break;
    default:
        break;
    }
}

void WindowInput::windowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Minimised and hidden may both arrive for one disappearance; the flag lets only the first
        // through. A held touch is cancelled before the application hears of the background.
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

void WindowInput::touch(TouchPhase phase, int x, int y) {
    Vec2 at = view_.toDesign(x, y);
    if (phase == TouchPhase::Began) {
        current_ = Touch{0, at, at, at};
        pressed_ = true;
    } else {
        // After a press at A and moves to B and then C, previousLocation is B and location is C.
        current_.previousLocation = current_.location;
        current_.location = at;
    }
    if (phase == TouchPhase::Ended) pressed_ = false;
    std::vector<Touch> touches{current_};
    SceneRunner::instance().dispatchTouches(phase, touches);
}

// A touch held while the window goes away would otherwise never end.
void WindowInput::cancelTouch() {
    pressed_ = false;
    std::vector<Touch> touches{current_};
    SceneRunner::instance().dispatchTouches(TouchPhase::Cancelled, touches);
}

}  // namespace engine::sdl
