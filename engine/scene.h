// A scene: the root of a node tree that the scene runner shows. It fills the visible area and
// owns its touch dispatch. Scenes are shared objects: the runner, a transition or a pending HTTP
// request keeps one alive. Its timers and actions run only while it is shown and die with it.
#pragma once

#include "engine/node.h"
#include "engine/touch.h"

#include <memory>
#include <string>

namespace engine {

// The keys of a desktop keyboard that the game gives a meaning to.
enum class Key { Back, Left, Right, Home, End };

class Scene : public Node, public std::enable_shared_from_this<Scene> {
public:
    Scene();
    ~Scene() override;

    // Set-up of a derived scene; the base version sizes the scene to the visible area.
    virtual bool init();

    TouchDispatch& touchDispatch() { return dispatch_; }

    // The scene's name for the driver's `print scene` ("Intro", "List", "Solve").
    virtual std::string sceneName() const { return {}; }

    // A key pressed while the scene is on show, with no message box up and no transition running.
    virtual void keyPressed(Key key) {}

private:
    TouchDispatch dispatch_;
};

}  // namespace engine
