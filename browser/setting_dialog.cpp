// The sound settings panel: two radio groups over the stored sound switches.
#include "browser/setting_dialog.h"

#include "browser/radio_group.h"
#include "browser/scroll_menu.h"
#include "catalogue/stored_keys.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace {

// Both groups are described by constant tables and share the four check marks in radio_checks.
// Building the panel and handling a tap each ask groups() for the same pairing of key, options and
// marks, so the two cannot drift apart.
constexpr RadioOption kEffectOptions[2] = {
    {{206, 200}, {206, 200}, kEffectsOnTag, kSwitchOn},
    {{280, 200}, {280, 200}, kEffectsOffTag, kSwitchOff},
};
constexpr RadioOption kMusicOptions[2] = {
    {{206, 144}, {206, 144}, kMusicOnTag, kSwitchOn},
    {{280, 144}, {280, 144}, kMusicOffTag, kSwitchOff},
};

}  // namespace

SettingDialog* SettingDialog::create() { return make_dialog<SettingDialog>(); }

bool SettingDialog::init() {
    if (!init_frame(visible_size)) return false;
    add_cancel_button();
    create_grade_setting();
    return true;
}

void SettingDialog::create_grade_setting() {
    engine::Sprite* panel = add_panel("set_panel.png");
    panel->addChild(create_hit_area(kCloseTag, {200, 30}));

    // A stored value that is neither on nor off shows the on option.
    for (const RadioGroup& group : groups()) build_radio_group(*this, panel, group, 0);
}

void SettingDialog::menuItemCallback(engine::Node* sender) {
    const int tag = sender->getTag();
    if (tag == kCancelTag || tag == kCloseTag) {
        hideDialog();
        return;
    }
    // choose_radio returns false for an item of the other group, so the loop goes on until the
    // owner takes it. A tap at x 250 is 44 from on and 30 from off, so off is chosen.
    for (const RadioGroup& group : groups())
        if (choose_radio(group, sender)) return;
}

// The spans only view radio_checks: the first group uses slots 0 and 1, the second 2 and 3. They
// are valid only as long as the dialog exists.
std::array<RadioGroup, 2> SettingDialog::groups() {
    return {RadioGroup{kEffectSoundKey, kEffectOptions, std::span(radio_checks).first(2)},
            RadioGroup{kBackgroundSoundKey, kMusicOptions, std::span(radio_checks).last(2)}};
}

void SettingDialog::hideDialog() { close_frame(); }
