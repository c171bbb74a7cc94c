// A scene: the root of a tree that the runner shows, with its own touch dispatch.
#include "engine/scene.h"

#include "engine/node_internals.h"
#include "engine/scene_runner.h"

namespace engine {

Scene::Scene() {
    NodeInternals::markScene(*this);
    setIgnoreAnchorPointForPosition(true);
    dispatch_.scene_ = this;
}

Scene::~Scene() = default;

bool Scene::init() {
    setContentSize(SceneRunner::instance().visibleSize());
    return true;
}

}  // namespace engine
