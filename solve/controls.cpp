// The controls of the solve scene: building a one-button menu, switching the answer buttons, and
// the one handler that every button press of the scene goes through.
#include "app/data_singleton.h"
#include "app/scene_flow.h"
#include "browser/list.h"
#include "catalogue/tabs.h"
#include "engine/sprite.h"
#include "engine/url_opener.h"
#include "solve/effect_sound.h"
#include "solve/scene_layout.h"
#include "solve/scene_steps.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// The message panel's button closes the panel: after a right answer (20) the attempt counts, else
// (21) the problem starts again.
constexpr int kCloseAfterRight = 20;
constexpr int kCloseAndRetry = 21;
constexpr int kFirstAnswerTag = 1000;
constexpr int kLastAnswerTag = 1009;

engine::Sprite* picture(const std::string& file, int opacity) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
    return sprite;
}

void practice(Solve& s) {
    s.free_play = 1;
    s.move_number = 0;
    s.set_picture(0);
    show_history_buttons(s, true);
    s.line_move_count = 0;
}

void close_message_panel(Solve& s, int tag) {
    put_message_panel_away(s);
    play_click();
    if (tag == kCloseAfterRight)
        s.resetSuccessPanel();
    else
        s.resetQuestion();
}

}  // namespace

void show_history_buttons(Solve& s, bool on) {
    s.practice_btn->setVisible(!on);
    for (engine::Menu* button : {s.end_btn, s.left_btn, s.right_btn, s.left2_btn, s.right2_btn}) button->setVisible(on);
}

engine::Menu* Solve::create_button(const std::string& normalImage, int normalOpacity, const std::string& selectedImage,
                                   int selectedOpacity, float scale, int tag, engine::Vec2 position) {
    engine::Sprite* normal = picture(normalImage, normalOpacity);
    engine::Sprite* selected = picture(selectedImage, selectedOpacity);
    const bool inPanel = tag == kCloseAfterRight || tag == kCloseAndRetry;
    if (inPanel) {
        normal->setGlobalZOrder(kPanelContentZ);
        selected->setGlobalZOrder(kPanelContentZ);
    }
    engine::MenuItem* item =
        engine::MenuItem::create(normal, selected, [this](engine::Node* sender) { ButtonCallback(sender); });
    item->setTag(tag);
    item->setPosition(position);
    item->setScale(scale);
    engine::Menu* menu = engine::Menu::createWithArray({item});
    menu->setPosition(0, 0);
    if (inPanel)
        msg_panel->addChild(menu);
    else
        addChild(menu);
    return menu;
}

void Solve::set_Enabled_btn(bool on) {
    for (engine::Menu* button : answer_btns)
        if (button) button->setEnabled(on);
}

void Solve::ButtonCallback(engine::Node* sender) {
    const int tag = sender->getTag();
    // The actions that begin with the click sound; the next-problem, history-step and
    // panel buttons order their own sound.
    std::function<void()> action;
    switch (tag) {
    case 3:
        go_to_next_problem(*this);
        return;
    case 7:
    case 8:
        history_action(tag);
        return;
    case kCloseAfterRight:
    case kCloseAndRetry:
        close_message_panel(*this, tag);
        return;
    case 4:
    case 6:
        action = [this] { chogihwa(); };
        break;
    case 5:
        action = [this] { practice(*this); };
        break;
    case 9:
        action = [this] {
            move_number = 0;
            set_picture(0);
            color_to_play = first_color;
        };
        break;
    case 10:
        action = [this] { history_action(10); };
        break;
    case 11:
        action = [] { engine::openUrl(DataSingleton::getInstance()->cur_Vod); };
        break;
    case 13:
        action = [this] {
            touchDispatch().removeListener(touch_listener);
            loading_sprite->setVisible(true);
            scheduleOnce([this](float dt) { trans_scene(dt); }, 0.1f, "trans_scene");
        };
        break;
    case 15:
        action = [this] {
            show_favourite_state(*this, true);
            add_favorite();
        };
        break;
    case 16:
        action = [this] {
            show_favourite_state(*this, false);
            delete_favorite();
        };
        break;
    default:
        if (tag >= kFirstAnswerTag && tag <= kLastAnswerTag) action = [this, tag] { set_jungdap(tag - 999); };
        break;
    }
    if (!action) return;
    play_click();
    action();
}

void Solve::trans_scene(float) {
    DataSingleton::getInstance()->tab_mode = kTabList;
    changeScene(SceneChange::BackToList, List::createScene());
}
