// Judging an attempt that reached the end of an answer line: right, half success or false, each
// with its sound and either a result panel passing across the screen or the message panel with
// the marks of the final move; and what happens when the panels have passed.
#include "app/data_singleton.h"
#include "board/board_queries.h"
#include "catalogue/button_tags.h"
#include "catalogue/effect_sound.h"
#include "catalogue/stored_keys.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "solve/answer_codes.h"
#include "solve/message_panel.h"
#include "solve/scene_steps.h"
#include "solve/solve.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every presentation step goes on to the next when it fails; the player learns why in a box
// titled after the step.
void guarded(const char* title, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) { engine::showMessageBox(e.what(), title); }
}

bool guarded_marks(Solve& s, int tag, int endKind) {
    bool shown = false;
    guarded("match_decision error!!", [&] { shown = s.set_pyosik_data(tag, endKind); });
    return shown;
}

}  // namespace

engine::Vec2 parked_panel_position(engine::Size v) { return {v.width / 2 - 500, v.height / 2}; }

void pass_panel(engine::Sprite* panel, engine::Size v, float stay, std::function<void()> after, float lead) {
    const engine::Vec2 centre{v.width / 2, v.height / 2};
    std::vector<std::unique_ptr<engine::Action>> steps;
    if (lead > 0) steps.push_back(engine::moveTo(lead, parked_panel_position(v)));
    steps.push_back(engine::moveTo(0.2f, centre));
    steps.push_back(engine::moveTo(stay, centre));
    steps.push_back(engine::moveTo(0.2f, {v.width / 2 + 500, v.height / 2}));
    steps.push_back(engine::callFunc(std::move(after)));
    panel->setVisible(true);
    panel->runAction(engine::sequence(std::move(steps)));
}

bool Solve::match_decision(int endKind) {
    std::string code;
    guarded("match_decision error!!",
            [&] { code = result_code(answer_results, static_cast<std::size_t>(matched_line)); });

    const Verdict verdict = verdict_of(code);
    if (verdict == Verdict::Right) {
        guarded("match_decision error!!", [&] {
            engine::log("Solve", "right answer!!");
            play_effect_when_on("sound/success.mp3");
        });
        if (guarded_marks(*this, kCloseAfterRightTag, endKind)) {
            guarded("right answer!", [&] { open_message_panel(*this, 0.1f); });
        } else {
            guarded("solve_ok!", [&] {
                success_panel->setPosition(parked_panel_position(visible_size));
                pass_panel(
                    success_panel, visible_size, 1.5f, [this] { resetSuccessPanel(); }, 0.01f);
            });
        }
        attempt_over = 1;
    } else if (verdict == Verdict::Half) {
        guarded("match_decision error!!", [&] {
            const Colour victim = opponent(colour_to_play(*this));
            rebuild_groups(*this, victim);
            capture_groups(*this, victim);
        });
        if (guarded_marks(*this, kCloseAndRetryTag, endKind)) {
            guarded("match_decision error!!", [&] { open_message_panel(*this, 0.2f); });
        } else {
            guarded("match_decision error!!", [&] {
                engine::log("Solve", "half success answer!! ");
                play_effect_when_on("sound/fail.mp3");
            });
            guarded("half success answer!",
                    [&] { pass_panel(half_panel, visible_size, 2.0f, [this] { resetQuestion(); }); });
        }
    } else {
        guarded("match_decision error!!", [&] {
            engine::log("Solve", "false answer!!");
            play_effect_when_on("sound/fail.mp3");
        });
        guarded("false answer!!", [&] {
            if (set_pyosik_data(kCloseAndRetryTag, endKind))
                open_message_panel(*this, 0.2f);
            else
                pass_panel(fail_panel, visible_size, 1.0f, [this] { resetQuestion(); });
        });
    }

    touchDispatch().setEnabled(true);
    return true;
}

void Solve::resetSuccessPanel() {
    success_panel->setPosition(parked_panel_position(visible_size));
    success_panel->setVisible(false);
    countSolve(DataSingleton::getInstance()->cur_QuestionIdx);
    next_btn->setVisible(true);
    for (engine::Menu* button : {practice_btn, end_btn, left_btn, right_btn, left2_btn, right2_btn})
        button->setVisible(false);
    touchDispatch().setEnabled(true);
}

void Solve::resetRetryPanel() {
    retry_panel->setPosition(parked_panel_position(visible_size));
    retry_panel->setVisible(false);
    hide_x_stones(*this);
    touchDispatch().setEnabled(true);
}
