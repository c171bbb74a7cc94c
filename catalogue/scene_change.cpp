// The one installed scene flow.
#include "catalogue/scene_change.h"

#include "engine/log.h"

#include <utility>

namespace {

SceneFlow& installed() {
    static SceneFlow flow;
    return flow;
}

}  // namespace

void setSceneFlow(SceneFlow flow) { installed() = std::move(flow); }

bool changeScene(SceneChange change, HandoverArrays handover) {
    if (!installed()) {
        engine::log("main", "scene change skipped: no scene flow is installed", engine::LogLevel::Error);
        return false;
    }
    return installed()(change, std::move(handover));
}
