// The solving half of the solve scene, as far as the board half calls it, until the real one
// exists: creation builds the board and the panels and buttons the board touches, judging logs its
// verdict and gives touch back, stepping shows no marks.
#include "app/data_singleton.h"
#include "catalogue/text.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scene_runner.h"
#include "solve/solve.h"

Solve::Solve() = default;
Solve::~Solve() = default;

bool Solve::init() {
    if (!engine::Scene::init()) return false;
    visible_size = engine::SceneRunner::instance().visibleSize();
    const DataSingleton* d = DataSingleton::getInstance();
    question_data = split(d->cur_QuestionData, ',');
    pyosik_data = split(d->cur_PyosikData, ',');
    // Any text other than "white", an empty one included, makes black the first to play.
    first_color = color_to_play = d->cur_QuestionOrd == "white" ? 2 : 1;
    location = d->cur_Location;
    // Semicolons separate whole lines here; the moves inside a line stay joined by commas. The
    // results are split the same way, so one index serves both lists.
    answer_lines = split(d->cur_AnswerData, ';');
    answer_results = split(d->cur_JungdapYN, ';');
    create_board(d->cur_AppBadukpanSize);
    set_question();
    // Has to come after the stones are placed: this records snapshot 0, the position a full
    // restart goes back to.
    take_picture();

    const engine::Vec2 parked{visible_size.width / 2 - 500, visible_size.height / 2};
    auto panel = [&](const char* file, engine::Vec2 at) {
        engine::Sprite* p = engine::Sprite::create(file);
        p->setGlobalZOrder(1000);
        p->setVisible(false);
        p->setPosition(at);
        addChild(p);
        return p;
    };
    fail_panel = panel("fail.png", parked);
    success_panel = panel("success.png", parked);
    half_panel = panel("success_half.png", parked);
    msg_panel = panel("msg_panel.png", {visible_size.width / 2, visible_size.height / 2 + 1000});
    retry_panel = panel("tryagain.png", parked);
    // The list holds the addresses of the members, so the assignment fills the scene's own fields
    // and not copies.
    for (engine::Menu** button : {&next_btn, &practice_btn, &end_btn, &left_btn, &right_btn, &left2_btn, &right2_btn}) {
        *button = engine::Menu::createWithArray({});
        addChild(*button);
    }
    // The practice button is left out and so stays visible from the start.
    for (engine::Menu* button : {next_btn, end_btn, left_btn, right_btn, left2_btn, right2_btn}) button->setVisible(false);
    event_dispatcher = &touchDispatch();
    return true;
}

// An attempt that matched no line has index -1 and yields an empty code, which counts as false, as
// does an index past the results. Only code "1" ends the attempt; after a half or false answer it
// stays open. Input comes back on in every case.
bool Solve::match_decision(int) {
    const std::string code = matched_line >= 0 && matched_line < static_cast<int>(answer_results.size())
                                 ? answer_results[matched_line]
                                 : std::string();
    if (code == "1") {
        engine::log("Solve", "right answer!!");
        attempt_over = 1;
    } else {
        engine::log("Solve", code == "2" ? "half success answer!! " : "false answer!!");
    }
    touchDispatch().setEnabled(true);
    return true;
}

bool Solve::set_chamjo_pyosik_data(int) { return false; }

void Solve::set_Enabled_btn(bool on) {
    for (engine::Menu* button : answer_btns)
        if (button) button->setEnabled(on);
}

// Besides parking the panel, this hides both x stones and turns input on again, so play can
// continue at once.
void Solve::resetRetryPanel() {
    retry_panel->setPosition(visible_size.width / 2 - 500, visible_size.height / 2);
    retry_panel->setVisible(false);
    white_x_stone->setVisible(false);
    black_x_stone->setVisible(false);
    touchDispatch().setEnabled(true);
}
