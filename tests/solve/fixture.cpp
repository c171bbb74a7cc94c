// The solve fixture: a selection handed over as the list hands it, on the real scene runner.
#include "tests/solve/fixture.h"

#include "app/data_singleton.h"
#include "app/scene_flow.h"
#include "catalogue/handover.h"
#include "catalogue/selection.h"
#include "catalogue/text.h"
#include "driver/scene_queries.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/menu.h"
#include "engine/message_box.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"
#include "engine/store.h"
#include "engine/url_opener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace solve_test {

namespace {

std::string question_text(const std::vector<std::string>& diagram) {
    std::vector<std::string> entries;
    for (std::size_t r = 0; r < diagram.size(); ++r)
        for (std::size_t c = 0; c < diagram[r].size(); ++c) {
            const std::string at = std::to_string(r) + "_" + std::to_string(c) + "_";
            if (diagram[r][c] == 'X') entries.push_back(at + "black");
            if (diagram[r][c] == 'O') entries.push_back(at + "white");
        }
    return join(",", entries);
}

CatalogueColumns columns_of(const std::vector<Problem>& selection) {
    CatalogueColumns c;
    for (const Problem& p : selection) {
        c.sel_QuestionIdx.push_back(p.idx);
        c.sel_QuestionData.push_back(question_text(p.diagram));
        c.sel_PyosikData.push_back(p.pyosik);
        c.sel_QuestionOrd.push_back(p.ord);
        c.sel_QuestionOrdResult.push_back(p.ord_result);
        c.sel_Subject.push_back(p.subject);
        c.sel_Content.push_back(p.content);
        c.sel_Vod.push_back(p.vod);
        c.sel_Location.push_back(p.location);
        c.sel_AppBadukpanSize.push_back(p.size);
        c.sel_Level.push_back("2");
        c.sel_AnswerData.push_back(p.answers);
        c.sel_JungdapYN.push_back(p.results);
        c.sel_JungdapShowYN.push_back(p.show);
        c.sel_AnswerPyosikData.push_back(p.marks);
    }
    return c;
}

void touch_at(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Touch t;
    t.location = t.previousLocation = t.startLocation = at;
    std::vector<engine::Touch> touches{t};
    engine::SceneRunner::instance().dispatchTouches(phase, touches);
}

char first_visible(const Solve& s, int r, int c, const std::vector<std::pair<const Solve::Grid*, char>>& kinds) {
    for (const auto& [grid, ch] : kinds)
        if ((*grid)[r][c]->isVisible()) return ch;
    return '.';
}

std::vector<std::string> lines(const Solve& s, int rows, int columns,
                               const std::vector<std::pair<const Solve::Grid*, char>>& kinds) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) line += first_visible(s, r, c, kinds);
        out.push_back(line);
    }
    return out;
}

}  // namespace

void reset_engine(std::int64_t seconds) {
    installSceneFlow();
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    engine::setAudio(engine::makeRecordingAudio());
    engine::setStore(engine::makeMemoryStore());
    engine::store().setInt("background_sound", 1);
    engine::store().setInt("effect_sound", 1);
    engine::setTimeSource([seconds] { return seconds; });
    engine::events().setRecording(true);
    engine::setUrlOpenerHeadless(true);
    while (engine::currentMessageBox()) engine::dismissMessageBox();
    *DataSingleton::getInstance() = DataSingleton{};
    engine::events().take();
}

std::shared_ptr<Solve> open(const std::vector<Problem>& selection, std::size_t index) {
    const CatalogueColumns columns = columns_of(selection);
    EXPECT_TRUE(setCurrentProblem(columns, index));
    std::shared_ptr<Solve> s = std::apply(&Solve::createScene, prepareHandover(columns));
    EXPECT_TRUE(s);
    auto& runner = engine::SceneRunner::instance();
    if (runner.runningScene())
        runner.replaceScene(s);
    else
        runner.runWithScene(s);
    runner.frame(1.0f / 60);
    events();
    return s;
}

void advance(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) engine::SceneRunner::instance().frame(1.0f / 60);
}

void tap(float x, float y) {
    touch_at(engine::TouchPhase::Began, {x, y});
    advance(1.0f / 60);
    touch_at(engine::TouchPhase::Ended, {x, y});
}

void play(const Solve& s, int row, int column) {
    const engine::Sprite* cross = s.cross_grid[row][column];
    const engine::Size size = cross->getContentSize();
    const engine::Vec2 at = cross->convertToWorldSpace({size.width / 2, size.height / 2});
    tap(at.x, at.y);
}

void press(const Solve& s, int tag) {
    engine::MenuItem* item = driver::pressableItem(s, tag);
    ASSERT_TRUE(item) << "no pressable button " << tag;
    const engine::Size size = item->getContentSize();
    const engine::Vec2 at = item->convertToWorldSpace({size.width / 2, size.height / 2});
    tap(at.x, at.y);
}

Solve* running() { return dynamic_cast<Solve*>(engine::SceneRunner::instance().runningScene()); }

std::vector<std::string> events() { return engine::events().take(); }

std::vector<std::string> board(const Solve& s, int rows, int columns) {
    return lines(s, rows, columns, {{&s.black_stone_grid, 'X'}, {&s.white_stone_grid, 'O'}});
}

std::vector<std::string> marks(const Solve& s, int rows, int columns) {
    return lines(s, rows, columns,
                 {{&s.pyosik_a_grid, 'A'},
                  {&s.pyosik_b_grid, 'B'},
                  {&s.pyosik_c_grid, 'C'},
                  {&s.pyosik_d_grid, 'D'},
                  {&s.pyosik_e_grid, 'E'}});
}

std::string panels(const Solve& s) {
    const std::pair<const char*, const engine::Sprite*> all[] = {{"success", s.success_panel},
                                                                 {"half", s.half_panel},
                                                                 {"fail", s.fail_panel},
                                                                 {"retry", s.retry_panel},
                                                                 {"msg", s.msg_panel}};
    std::vector<std::string> names;
    for (const auto& [name, sprite] : all)
        if (sprite->isVisible()) names.push_back(name);
    return join(",", names);
}

std::string buttons(const Solve& s) { return driver::pressableTags(s); }

}  // namespace solve_test
