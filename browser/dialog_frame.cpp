// The shared dialog frame: initialisation, opening, closing and buttons.
#include "browser/dialog_frame.h"

#include "browser/button.h"
#include "browser/list.h"
#include "catalogue/draw_depths.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

// Runs a dialog from opening to closing over the list scene. Opening discards the old children,
// runs the dialog's init again and blocks the views behind it; closing unblocks them and hides the
// dialog. The scene is found through the parent, so a dialog without one still opens and closes
// but blocks nothing.
DialogFrame::DialogFrame() : dialog_size(engine::SceneRunner::instance().visibleSize()) {}

bool DialogFrame::init_frame(engine::Size& visible) {
    visible = engine::SceneRunner::instance().visibleSize();
    setGlobalZOrder(kDialogShadeDepth);
    setVisible(false);
    return initWithColor({0, 0, 0, 180}, visible.width, visible.height);
}

void DialogFrame::add_cancel_button() {
    cancel_menu = create_button("cancel_btn.png", 250, "cancel_btn.png", 200, 0.6f, kCancelTag, {400, 920});
    addChild(cancel_menu);
}

bool DialogFrame::showDialog(int) {
    removeAllChildren();
    init();
    if (List* list = list_scene()) {
        list->list_view->setEnabled(false);
        if (blocks_top_panel()) list->top_panel->setEnabled(false);
    }
    // Must follow init, because init_frame hides the dialog again at each rebuild.
    setVisible(true);
    return true;
}

void DialogFrame::close_frame() {
    if (List* list = list_scene()) {
        list->list_view->setEnabled(true);
        if (blocks_top_panel()) list->top_panel->setEnabled(true);
        // showDialog does not switch these buttons off; List::ButtonCallback does so right after
        // it. This call is the other half of that pair.
        list->button_enable(true);
    }
    setVisible(false);
}

ScrollMenu* DialogFrame::create_button(const std::string& normalImage, int normalOpacity,
                                       const std::string& selectedImage, int selectedOpacity, float scale, int tag,
                                       engine::Vec2 position) {
    // The picture's file name decides the depth, so a cancel button with another picture would be
    // drawn at the common button depth.
    const float depth = normalImage == "cancel_btn.png" ? kDialogCancelButtonDepth : kDialogButtonDepth;
    return make_button({normalImage, normalOpacity, selectedImage, selectedOpacity, scale}, tag, position, depth,
                       [this](engine::Node* sender) { menuItemCallback(sender); });
}

ScrollMenu* DialogFrame::create_hit_area(int tag, engine::Vec2 position) {
    return create_button("black_confirm_btn.png", 0, "black_confirm_btn.png", 0, 1.0f, tag, position);
}

engine::Sprite* DialogFrame::add_panel(const std::string& file) {
    const engine::Size visible = engine::SceneRunner::instance().visibleSize();
    engine::Sprite* panel = engine::Sprite::create(file);
    panel->setPosition(visible.width / 2, visible.height / 2);
    panel->setGlobalZOrder(kDialogPanelDepth);
    addChild(panel);
    return panel;
}

// The cast gives null both without a parent and under a parent that is not a List.
List* DialogFrame::list_scene() const { return dynamic_cast<List*>(getParent()); }
