// The next-problem button: every press is counted, the last problem of the selection goes no
// further, and every third press that moves on first asks the host for a full-screen ad.
#include "app/data_singleton.h"
#include "bridge/game_sharing.h"
#include "catalogue/effect_sound.h"
#include "catalogue/handover.h"
#include "catalogue/scene_change.h"
#include "catalogue/tabs.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "solve/scene_steps.h"

#include <optional>

namespace {

// The problem to move on to: a random one of the selection in the RANDOM tab, else the one after
// the open problem; none when the selection holds no such problem.
std::optional<std::size_t> next_index(const Solve& s, const DataSingleton& d) {
    if (d.tab_mode == kTabRandom) return randomPick(s.QuestionIdx_arr.size());
    const std::size_t next = static_cast<std::size_t>(d.question_index) + 1;
    if (d.question_index < 0 || next >= s.QuestionIdx_arr.size()) return std::nullopt;
    return next;
}

}  // namespace

void go_to_next_problem(Solve& s) {
    DataSingleton* d = DataSingleton::getInstance();
    ++d->next_count;
    play_click();
    if (d->question_index == static_cast<std::int32_t>(s.QuestionData_arr.size()) - 1) {
        engine::showMessageBox("last question", "alert");
        return;
    }
    // Checked before the scene is emptied, so that a selection without a next problem leaves
    // the problem on show.
    const std::optional<std::size_t> i = next_index(s, *d);
#define PELLANDO_SCENE_ARRAY(column, array) s.array##_arr
    if (!i || !copyNextProblem(*i, PELLANDO_HANDOVER_COLUMNS(PELLANDO_SCENE_ARRAY, PELLANDO_COMMA))) {
        engine::log("Solve", "no next problem in the selection", engine::LogLevel::Warning);
        return;
    }
    s.removeAllChildren();
    s.touchDispatch().removeListener(s.touch_listener);
    if (d->tab_mode != kTabRandom) d->question_index = static_cast<std::int32_t>(*i);

    if (!changeScene(SceneChange::NextProblem, {PELLANDO_HANDOVER_COLUMNS(PELLANDO_SCENE_ARRAY, PELLANDO_COMMA)})) {
        // The old scene is already empty: the list is the one place left to go.
        engine::log("Solve", "the next problem could not be opened", engine::LogLevel::Error);
        s.trans_scene(0);
        return;
    }
#undef PELLANDO_SCENE_ARRAY
    if (d->next_count % 3 == 0) {
        d->host_message = "showadmob#";
        GameSharing::broadcastMessage();
    }
}
