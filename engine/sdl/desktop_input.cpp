// Desktop keys and the mouse wheel, routed the way touches are: nothing reaches a scene behind a
// message box or during a scene change.
#include "engine/sdl/desktop_input.h"

#include "engine/message_box.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sdl/window_view.h"

#include <optional>

namespace engine::sdl {

namespace {

// Design points per notch: a third of a list card.
constexpr float kWheelStep = 80;

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    default:
        return std::nullopt;
    }
}

// The scene that input may reach now, or null.
Scene* inputScene() {
    SceneRunner& runner = SceneRunner::instance();
    if (currentMessageBox() || runner.inTransition()) return nullptr;
    return runner.runningScene();
}

}  // namespace

void keyDown(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = keyOf(event.keysym.sym);
    // Holding an arrow steps on; holding Escape must not close one thing after another.
    if (!key || (event.repeat && *key == Key::Back)) return;
    SceneRunner& runner = SceneRunner::instance();
    if (currentMessageBox()) {
        if (*key == Key::Back) dismissMessageBox();
    } else if (Scene* scene = inputScene()) {
        scene->keyPressed(*key);
    }
    runner.requestRedraw();
}

void mouseWheel(const SDL_MouseWheelEvent& wheel, const WindowView& view) {
    Scene* scene = inputScene();
    if (!scene || wheel.y == 0) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ScrollView* list = scrollViewAt(*scene, view.toDesign(x, y));
    if (!list) return;
    const float notches = static_cast<float>(wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y);
    // Turning the wheel away from the player shows what lies above.
    list->scrollBy(-notches * kWheelStep);
    SceneRunner::instance().requestRedraw();
}

}  // namespace engine::sdl
