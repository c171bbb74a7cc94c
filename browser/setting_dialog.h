// The sound settings dialog: button sounds on or off and music on or off, each stored the moment
// it is chosen; the music follows when the dialog closes.
#pragma once

#include "browser/dialog_frame.h"
#include "browser/radio_group.h"

#include <array>

namespace engine {
class Sprite;
}

class SettingDialog : public DialogFrame {
public:
    static SettingDialog* create();
    bool init() override;
    void create_grade_setting();
    void menuItemCallback(engine::Node* sender) override;
    void hideDialog();

    engine::Size visible_size;
    std::array<engine::Sprite*, 4> radio_checks{};  // effects on, effects off, music on, music off

private:
    // The effects group and the music group over radio_checks.
    std::array<RadioGroup, 2> groups();
};
