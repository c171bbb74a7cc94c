// Which answer lines the scene shows: the lines coded "1", "2" or "3" get answer buttons, are
// replayed by them and carry the marks met while stepping through a shown line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The result code of line `line`; a line without a code has the empty code, which judges false
// and never gets a button.
std::string result_code(const std::vector<std::string>& results, std::size_t line);

// Codes "1" (right), "2" (half success) and "3" (reference diagram).
bool is_shown_code(const std::string& code);

// The picture of an answer button for a shown code.
const char* answer_button_image(const std::string& code);

// One answer button: its slot k (tag kFirstAnswerTag + k, place from the right edge), the line it stands
// for and its picture.
struct AnswerButtonSlot {
    int slot;
    std::size_t line;
    const char* image;
};

// The buttons of the shown lines, at most ten slots: every shown line takes a slot, and gets a
// button only when its show flag is "Y" (a missing flag shows none).
std::vector<AnswerButtonSlot> answer_button_slots(const std::vector<std::string>& results,
                                                  const std::vector<std::string>& show_flags);

// The n-th (from 1) of `lines` whose code is shown, else line 0; none when there are no lines.
std::optional<std::size_t> shown_line(const std::vector<std::string>& lines, const std::vector<std::string>& results,
                                      int n);
