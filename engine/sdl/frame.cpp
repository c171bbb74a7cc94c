// Walks the drawing sequence of each shown scene and hands every step to its node.
#include "engine/sdl/frame.h"

#include "engine/draw_order.h"
#include "engine/message_box.h"
#include "engine/node.h"
#include "engine/painter.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sdl/sdl_painter.h"

namespace engine::sdl {

namespace {

// Turns the shown scenes into painter calls, framed by the painter's begin and end of a frame.
// Each scene is flattened into a sequence of steps that draw a node or open or close a clip, and
// each step is shifted by its scene's offset. The message box comes after all scenes and without a
// shift, so it lies on top and stays still during a slide.
void drawScenes(Painter& painter) {
    for (const SceneRunner::ShownScene& shown : SceneRunner::instance().shownScenes()) {
        if (!shown.scene) continue;
        const Affine shift{1, 0, 0, 1, shown.offsetX, 0};
        for (DrawStep step : drawSequence(*shown.scene)) {
            // Multiplied from the left, the shift applies after the node's own transform, so a
            // node's scale does not change the distance.
            step.world = shift * step.world;
            switch (step.kind) {
            case DrawStep::Kind::Draw:
                step.node->draw(painter, step);
                break;
            case DrawStep::Kind::BeginClip:
                painter.beginClip(*step.node, step.world);
                break;
            case DrawStep::Kind::EndClip:
                // Comes before endClip so that this drawing is still clipped.
                step.node->drawAfterChildren(painter, step);
                painter.endClip();
                break;
            }
        }
    }
    if (const MessageBoxView* box = currentMessageBox()) drawMessageBox(painter, *box);
}

}  // namespace

void paintFrame(SdlPainter& painter, Size design) {
    painter.beginFrame(design);
    drawScenes(painter);
    painter.endFrame();
}

}  // namespace engine::sdl
