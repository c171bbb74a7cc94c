// Shown answer lines: codes, button slots and the line behind a button.
#include "solve/answer_codes.h"

namespace {
constexpr int kAnswerButtonSlots = 10;
}

std::string result_code(const std::vector<std::string>& results, std::size_t line) {
    return line < results.size() ? results[line] : std::string();
}

bool is_shown_code(const std::string& code) { return code == "1" || code == "2" || code == "3"; }

const char* answer_button_image(const std::string& code) {
    if (code == "1") return "solve_btn.png";
    if (code == "2") return "solve_half_btn.png";
    return "solve_chamgodo_btn.png";
}

std::vector<AnswerButtonSlot> answer_button_slots(const std::vector<std::string>& results,
                                                  const std::vector<std::string>& show_flags) {
    std::vector<AnswerButtonSlot> slots;
    int k = 0;
    for (std::size_t i = 0; i < results.size() && k < kAnswerButtonSlots; ++i) {
        if (!is_shown_code(results[i])) continue;
        if (i < show_flags.size() && show_flags[i] == "Y") slots.push_back({k, i, answer_button_image(results[i])});
        ++k;
    }
    return slots;
}

std::optional<std::size_t> shown_line(const std::vector<std::string>& lines, const std::vector<std::string>& results,
                                      int n) {
    if (lines.empty()) return std::nullopt;
    int seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (is_shown_code(result_code(results, i)) && ++seen == n) return i;
    return 0;
}
