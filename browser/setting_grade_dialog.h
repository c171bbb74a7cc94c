// The level dialog: beginner, intermediate or advanced, stored the moment it is chosen. Closing
// after a change rebuilds the list scene for the new level, with a loading picture meanwhile.
#pragma once

#include "browser/dialog_frame.h"

#include <array>

namespace engine {
class Sprite;
}

class SettingGradeDialog : public DialogFrame {
public:
    static constexpr float kRebuildDelay = 0.1f;

    static SettingGradeDialog* create();
    bool init() override;
    void create_grade_setting();
    void menuItemCallback(engine::Node* sender) override;
    void hideDialog();
    // Replaces the running scene by a new list scene, at once.
    void trans_scene(float dt);

    engine::Size visible_size;
    int saved_level = 0;  // the stored level when the dialog last opened
    engine::Sprite* loading_sprite = nullptr;
    std::array<engine::Sprite*, 3> radio_checks{};  // beginner, intermediate, advanced
};
