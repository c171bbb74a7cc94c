// The board fixture: a headless solve scene set up field by field, as its creation would.
#include "tests/board/fixture.h"

#include "app/data_singleton.h"
#include "catalogue/text.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/menu.h"
#include "engine/message_box.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"

#include <cmath>

namespace board_test {

std::vector<int> judged;

std::string question_text(const std::vector<std::string>& diagram) {
    std::vector<std::string> entries;
    for (std::size_t r = 0; r < diagram.size(); ++r)
        for (std::size_t c = 0; c < diagram[r].size(); ++c) {
            const std::string at = std::to_string(r) + "_" + std::to_string(c) + "_";
            switch (diagram[r][c]) {
            case 'X': entries.push_back(at + "black"); break;
            case 'O': entries.push_back(at + "white"); break;
            case 'B': entries.push_back(at + "semo_black"); break;
            case 'W': entries.push_back(at + "semo_white"); break;
            case 'b': entries.push_back(at + "round_black"); break;
            case 'w': entries.push_back(at + "round_white"); break;
            default: break;
            }
        }
    return join(",", entries);
}

std::shared_ptr<Solve> open(const Problem& problem) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    engine::setAudio(engine::makeRecordingAudio());
    engine::events().setRecording(true);
    while (engine::currentMessageBox()) engine::dismissMessageBox();
    judged.clear();
    DataSingleton* data = DataSingleton::getInstance();
    data->show_mode = 0;
    data->cur_QuestionOrd = problem.first_color == 2 ? "white" : "black";

    auto s = std::make_shared<Solve>();
    s->init();
    s->visible_size = engine::SceneRunner::instance().visibleSize();
    s->question_data = split(question_text(problem.diagram), ',');
    s->pyosik_data = split(problem.pyosik, ',');
    s->location = problem.location;
    s->first_color = s->color_to_play = problem.first_color;
    s->answer_lines = split(problem.answers, ';');
    s->answer_results = split(problem.results, ';');
    s->event_dispatcher = &s->touchDispatch();
    s->create_board(problem.size);
    s->set_question();
    s->take_picture();

    const engine::Size v = s->visible_size;
    auto panel = [&](const char* file, engine::Vec2 at) {
        engine::Sprite* p = engine::Sprite::create(file);
        p->setGlobalZOrder(1000);
        p->setVisible(false);
        p->setPosition(at);
        s->addChild(p);
        return p;
    };
    const engine::Vec2 parked{v.width / 2 - 500, v.height / 2};
    s->fail_panel = panel("fail.png", parked);
    s->success_panel = panel("success.png", parked);
    s->half_panel = panel("success_half.png", parked);
    s->msg_panel = panel("msg_panel.png", {v.width / 2, v.height / 2 + 1000});
    s->retry_panel = panel("tryagain.png", parked);
    for (engine::Menu** button : {&s->next_btn, &s->practice_btn, &s->end_btn, &s->left_btn, &s->right_btn,
                                  &s->left2_btn, &s->right2_btn}) {
        *button = engine::Menu::createWithArray({});
        s->addChild(*button);
    }
    engine::SceneRunner::instance().runWithScene(s);
    engine::SceneRunner::instance().frame(1.0f / 60);
    events();
    return s;
}

std::vector<std::string> board(const Solve& s, int rows, int columns) {
    std::vector<std::string> lines;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) {
            const std::pair<const Solve::Grid*, char> kinds[] = {
                {&s.black_stone_grid, 'X'}, {&s.black_semo_grid, 'B'}, {&s.black_round_grid, 'b'},
                {&s.white_stone_grid, 'O'}, {&s.white_semo_grid, 'W'}, {&s.white_round_grid, 'w'}};
            char ch = '.';
            for (const auto& [grid, mark] : kinds)
                if ((*grid)[r][c]->isVisible()) {
                    ch = mark;
                    break;
                }
            line += ch;
        }
        lines.push_back(line);
    }
    return lines;
}

void advance(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) engine::SceneRunner::instance().frame(1.0f / 60);
}

std::vector<std::string> events() { return engine::events().take(); }

}  // namespace board_test
