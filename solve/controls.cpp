// The controls of the solve scene: building a one-button menu, switching the answer buttons, and
// the one handler that every button press of the scene goes through.
#include "app/data_singleton.h"
#include "catalogue/button_tags.h"
#include "catalogue/draw_depths.h"
#include "catalogue/effect_sound.h"
#include "catalogue/scene_change.h"
#include "catalogue/tabs.h"
#include "engine/buttons.h"
#include "engine/sprite.h"
#include "engine/url_opener.h"
#include "solve/message_panel.h"
#include "solve/scene_layout.h"
#include "solve/scene_steps.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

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
    if (tag == kCloseAfterRightTag)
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
    const bool inPanel = tag == kCloseAfterRightTag || tag == kCloseAndRetryTag;
    if (inPanel) {
        normal->setGlobalZOrder(kPanelContentDepth);
        selected->setGlobalZOrder(kPanelContentDepth);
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

void Solve::keyPressed(engine::Key key) {
    if (key == engine::Key::Back) {
        if (!engine::pressButton(kCloseAfterRightTag) && !engine::pressButton(kCloseAndRetryTag))
            engine::pressButton(kCancelTag);
        return;
    }
    constexpr std::pair<engine::Key, int> kSteps[] = {{engine::Key::Left, kStepBackTag},
                                                      {engine::Key::Right, kStepForwardTag},
                                                      {engine::Key::Home, kFirstMoveTag},
                                                      {engine::Key::End, kLastMoveTag}};
    for (const auto& [stepKey, tag] : kSteps)
        if (stepKey == key) engine::pressButton(tag);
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
    case kNextTag:
        go_to_next_problem(*this);
        return;
    case kStepBackTag:
    case kStepForwardTag:
        history_action(tag);
        return;
    case kCloseAfterRightTag:
    case kCloseAndRetryTag:
        close_message_panel(*this, tag);
        return;
    case kReloadTag:
    case kEndTag:
        action = [this] { chogihwa(); };
        break;
    case kPracticeTag:
        action = [this] { practice(*this); };
        break;
    case kFirstMoveTag:
    case kLastMoveTag:
        action = [this, tag] { history_action(tag); };
        break;
    case kLectureTag:
        action = [] { engine::openUrl(DataSingleton::getInstance()->cur_Vod); };
        break;
    case kCancelTag:
        action = [this] {
            touchDispatch().removeListener(touch_listener);
            loading_sprite->setVisible(true);
            scheduleOnce([this](float dt) { trans_scene(dt); }, 0.1f, "trans_scene");
        };
        break;
    case kMakeFavouriteTag:
        action = [this] {
            show_favourite_state(*this, true);
            add_favorite();
        };
        break;
    case kUnfavouriteTag:
        action = [this] {
            show_favourite_state(*this, false);
            delete_favorite();
        };
        break;
    default:
        if (tag >= kFirstAnswerTag && tag <= kLastAnswerTag)
            action = [this, tag] { set_jungdap(tag - kFirstAnswerTag + 1); };
        break;
    }
    if (!action) return;
    play_click();
    action();
}

void Solve::trans_scene(float) {
    DataSingleton::getInstance()->tab_mode = kTabList;
    changeScene(SceneChange::BackToList);
}
