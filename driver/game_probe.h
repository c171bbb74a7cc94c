// What the headless driver asks of the game to print its state. The game installs one probe; each
// answer is empty where the running scene does not have the thing asked for.
#pragma once

#include "engine/geometry.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace driver {

class GameProbe {
public:
    virtual ~GameProbe() = default;
    // `print board` / `print marks`: 19 lines of 19 characters, or nothing outside a solve scene.
    virtual std::vector<std::string> board() { return {}; }
    virtual std::vector<std::string> marks() { return {}; }
    // `print point R C`: the design coordinates of the centre of the point's hit target.
    virtual std::optional<engine::Vec2> pointCentre(int row, int column) { return std::nullopt; }
    // `print numbers`: "number R C N" lines.
    virtual std::vector<std::string> numbers() { return {}; }
    // The game's keys of `print state`, by name: tab_mode, level, question_index, question_count,
    // cur_QuestionIdx, first_color, color_to_play, move_number, line_move_count, matched_line,
    // free_play, attempt_over, played_moves, panels. Missing keys print empty.
    virtual std::vector<std::pair<std::string, std::string>> state() { return {}; }
};

// The installed probe (a probe that knows nothing until the game installs its own).
GameProbe& probe();
void setProbe(GameProbe* probe);

}  // namespace driver
