// What the four dialogs of the list scene share: a translucent shade over the whole screen that is
// rebuilt from the stored values every time it opens, buttons above everything, and closing.
#pragma once

#include "catalogue/button_tags.h"
#include "engine/color_layer.h"
#include "engine/geometry.h"

#include <string>
#include <utility>

class List;
class ScrollMenu;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class DialogFrame : public engine::ColorLayer {
public:
    DialogFrame();

    // The whole initialisation: the common steps, then the dialog's own panel. Run when the
    // dialog is made and again at every opening.
    virtual bool init() = 0;
    // Rebuilds the dialog, blocks the list view (and the top bar where the dialog says so) and
    // shows it. The argument is not used.
    bool showDialog(int unused);
    // Like the list scene's, with the dialog's depths; activation reaches menuItemCallback.
    ScrollMenu* create_button(const std::string& normalImage, int normalOpacity, const std::string& selectedImage,
                              int selectedOpacity, float scale, int tag, engine::Vec2 position);
    // An invisible hit area over a button drawn on a panel.
    ScrollMenu* create_hit_area(int tag, engine::Vec2 position);
    virtual void menuItemCallback(engine::Node* sender) = 0;

    engine::Size dialog_size;
    ScrollMenu* cancel_menu = nullptr;

protected:
    // Common steps 1 and 3: on top of the scene, hidden, shading the visible area, which it puts
    // in `visible`. False when the shade cannot be set up.
    bool init_frame(engine::Size& visible);
    // Common step 5: the cancel button at the top right.
    void add_cancel_button();
    // The dialog's panel picture at the centre of the visible area, under its marks and buttons.
    engine::Sprite* add_panel(const std::string& file);
    // The common closing: the list scene's views and buttons back on, the dialog hidden.
    void close_frame();
    // Whether opening this dialog also blocks the list scene's top bar.
    virtual bool blocks_top_panel() const { return true; }
    // The list scene the dialog belongs to, or null while it has none.
    List* list_scene() const;
};

// A new dialog of kind D made from `args`, initialised; null when it cannot be set up.
template <typename D, typename... Args>
D* make_dialog(Args&&... args) {
    auto* dialog = new D(std::forward<Args>(args)...);
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}
