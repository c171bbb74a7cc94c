// The board fixture: a headless solve scene set up field by field, as its creation would.
#include "tests/board/fixture.h"

#include "app/data_singleton.h"
#include "catalogue/text.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/message_box.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"

#include <cmath>

namespace board_test {

// Rows may differ in length, because each is walked to its own end and points not given stay
// empty. Entries come out in row-major order: "X.W" in row 2 becomes "2_0_black,2_2_semo_white".
std::string question_text(const std::vector<std::string>& diagram) {
    std::vector<std::string> entries;
    for (std::size_t r = 0; r < diagram.size(); ++r)
        for (std::size_t c = 0; c < diagram[r].size(); ++c) {
            const std::string at = std::to_string(r) + "_" + std::to_string(c) + "_";
            switch (diagram[r][c]) {
            case 'X':
                entries.push_back(at + "black");
                break;
            case 'O':
                entries.push_back(at + "white");
                break;
            case 'B':
                entries.push_back(at + "semo_black");
                break;
            case 'W':
                entries.push_back(at + "semo_white");
                break;
            case 'b':
                entries.push_back(at + "round_black");
                break;
            case 'w':
                entries.push_back(at + "round_white");
                break;
            default:
                break;
            }
        }
    return join(",", entries);
}

// The shared state outlives each scene, so every field used here is written or cleared again;
// otherwise one test's problem would leak into the next. All of it must be in place before init().
// Returns null when init() fails.
std::shared_ptr<Solve> open(const Problem& problem) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    engine::setAudio(engine::makeRecordingAudio());
    engine::events().setRecording(true);
    while (engine::currentMessageBox()) engine::dismissMessageBox();
    DataSingleton* d = DataSingleton::getInstance();
    d->show_mode = 0;
    d->cur_QuestionData = question_text(problem.diagram);
    d->cur_PyosikData = problem.pyosik;
    // Any first_color other than 2 means black.
    d->cur_QuestionOrd = problem.first_color == 2 ? "white" : "black";
    d->cur_Location = problem.location;
    d->cur_AppBadukpanSize = problem.size;
    d->cur_AnswerData = problem.answers;
    d->cur_JungdapYN = problem.results;
    d->cur_JungdapShowYN.clear();
    d->cur_AnswerPyosikData.clear();
    d->cur_Vod.clear();
    d->cur_Content.clear();

    auto s = std::make_shared<Solve>();
    if (!s->init()) return nullptr;
    engine::SceneRunner::instance().runWithScene(s);
    engine::SceneRunner::instance().frame(1.0f / 60);
    // Drops what was recorded during set-up, so that a test counts only the events it causes
    // itself.
    events();
    return s;
}

// Reads visibility only, so last-move markers, marks and opacity do not appear in the diagram. If
// several stones are visible on one point, the first in the list wins, black kinds before white
// ones. rows and columns must not exceed 19.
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
    // Rounding to the nearest frame keeps a product just under a whole number from losing one: 0.5
    // s gives 30 frames, and 1.0f / 60 gives one. Less than half a frame runs none.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) engine::SceneRunner::instance().frame(1.0f / 60);
}

std::vector<std::string> events() { return engine::events().take(); }

}  // namespace board_test
