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
    bool changed = false;
    if (installed())
        changed = installed()(change, std::move(handover));
    else
        engine::log("main", "scene change skipped: no scene flow is installed", engine::LogLevel::Error);
    closeHandover();  // the hand-over copy has found its scene by now, or never will
    return changed;
}
