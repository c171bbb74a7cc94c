// Showing an answer line: the line is replayed on the starting position as numbered stones of
// free placement, and the history buttons step through it (for a reference line this is the
// reference diagram).
#include "app/data_singleton.h"
#include "board/board_texts.h"
#include "catalogue/effect_sound.h"
#include "catalogue/text.h"
#include "solve/answer_codes.h"
#include "solve/scene_steps.h"
#include "solve/solve.h"

#include <algorithm>

void Solve::set_jungdap(int n) {
    // No answer lines: there is nothing to show.
    const std::optional<std::size_t> line = shown_line(answer_lines, answer_results, n);
    if (!line) return;

    play_click();
    DataSingleton* data = DataSingleton::getInstance();
    data->jungdap_index = n;
    attempt_over = 0;
    data->show_mode = kShowModeReplay;
    free_play = 1;
    move_number = 0;
    color_to_play = first_color;

    show_history_buttons(*this, true);
    line_move_count = 0;

    hide_stones(*this);
    set_question();

    const std::vector<std::string> tokens = split(answer_lines[*line], ',');
    for (const std::string& token : tokens) {
        const std::vector<std::string> fields = split(token, '_');
        // A token names row, column and colour; a shorter one is no move.
        if (fields.size() < 3) continue;
        touch(leadingInt(fields[0]), leadingInt(fields[1]), colour_code(colour_of_word(fields[2])));
    }

    // The position before the line's last move; a line without moves stays at the start.
    move_number = std::max(0, static_cast<int>(tokens.size()) - 1);
    color_to_play = colour_code(colour_after(colour_of_code(first_color), get_last_array_index()));
    data->show_mode = 0;
}
