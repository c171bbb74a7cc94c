// The level panel, its radio group, and closing with or without a rebuild of the list.
#include "browser/setting_grade_dialog.h"

#include "browser/list.h"
#include "browser/radio_group.h"
#include "browser/scroll_menu.h"
#include "catalogue/draw_depths.h"
#include "catalogue/scene_change.h"
#include "catalogue/stored_keys.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace {

// Left to right, in the order of radio_checks.
constexpr RadioOption kOptions[3] = {
    {{45, 109}, {85, 109}, kBeginnerTag, 3},
    {{160, 109}, {200, 109}, kIntermediateTag, 2},
    {{275, 109}, {315, 109}, kAdvancedTag, 1},
};

constexpr const char* kRebuildTimer = "trans_scene";

}  // namespace

SettingGradeDialog* SettingGradeDialog::create() { return make_dialog<SettingGradeDialog>(); }

bool SettingGradeDialog::init() {
    if (!init_frame(visible_size)) return false;
    // The level is noted before the options exist, since a tap on one overwrites the stored value
    // at once. hideDialog needs the earlier level for its comparison.
    saved_level = engine::store().getInt(kLevelKey);
    loading_sprite = engine::Sprite::create("loading.png");
    loading_sprite->setPosition(visible_size.width / 2, visible_size.height / 2);
    loading_sprite->setGlobalZOrder(kLoadingDepth);
    loading_sprite->setVisible(false);
    addChild(loading_sprite);
    add_cancel_button();
    create_grade_setting();
    return true;
}

void SettingGradeDialog::create_grade_setting() {
    engine::Sprite* panel = add_panel("setlevel_panel.png");
    panel->addChild(create_hit_area(kCloseTag, {200, 30}));

    // With no fallback, a stored level other than 3, 2 or 1 leaves all the options unchecked until
    // one is tapped.
    build_radio_group(*this, panel, {kLevelKey, kOptions, radio_checks}, std::nullopt);
}

void SettingGradeDialog::menuItemCallback(engine::Node* sender) {
    const int tag = sender->getTag();
    if (tag == kCancelTag || tag == kCloseTag) {
        hideDialog();
        return;
    }
    choose_radio({kLevelKey, kOptions, radio_checks}, sender);
}

void SettingGradeDialog::hideDialog() {
    // Only the level at closing counts: going from 3 to 2 and back to 3 closes the dialog without
    // a rebuild. The cancel button comes through here too, so it does not undo a choice.
    if (saved_level == engine::store().getInt(kLevelKey)) {
        close_frame();
        return;
    }
    loading_sprite->setVisible(true);
    // The scene change waits for kRebuildDelay, which leaves time for the loading picture to be
    // drawn first. The dialog is not closed on this path, so it stays up under that picture until
    // the new scene takes over.
    scheduleOnce([this](float dt) { trans_scene(dt); }, kRebuildDelay, kRebuildTimer);
}

void SettingGradeDialog::trans_scene(float) { changeScene(SceneChange::LevelToList); }
