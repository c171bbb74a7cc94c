// The solve scene's readers of field texts, without a scene: board points and named stones,
// mark entries and mark sets, answer codes and show flags, corners, sizes and the turn
// caption. Lines of the input are the texts; the results must keep the readers' promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/board_texts.h"
#include "catalogue/text.h"
#include "solve/answer_codes.h"
#include "solve/mark_sets.h"
#include "solve/scene_layout.h"

namespace {

void require(bool promise) {
    if (!promise) std::abort();
}

bool onBoard(Point p) { return p.row >= 0 && p.row < 19 && p.column >= 0 && p.column < 19; }

std::string line(const std::vector<std::string>& lines, std::size_t i) { return i < lines.size() ? lines[i] : ""; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = split(std::string(reinterpret_cast<const char*>(data), size), '\n');
    const std::string first = line(lines, 0);

    std::optional<Point> point = text_point(first);
    if (std::optional<MarkEntry> mark = read_mark_entry(first)) require(onBoard(mark->point));
    if (std::optional<NamedStone> stone = read_named_stone(first)) {
        require(onBoard(stone->point));
        require(stone->colour == Colour::Black || stone->colour == Colour::White);
    }
    parse_corner(first);
    parse_board_size(first);
    leadingInt(first);
    turn_caption(first, line(lines, 1));

    MarkScan scan = scan_mark_set(line(lines, 1), leadingInt(line(lines, 2)), point);
    for (const AnswerMark& m : scan.marks) require(onBoard(m.point) && m.letter >= 0 && m.letter <= 4);

    const std::vector<std::string> answerLines = split(line(lines, 3), ';');
    const std::vector<std::string> codes = split(line(lines, 4), ';');
    const std::vector<std::string> flags = split(line(lines, 5), ';');
    std::set<int> slots;
    for (const AnswerButtonSlot& b : answer_button_slots(codes, flags)) {
        require(b.slot >= 0 && b.slot < 10 && slots.insert(b.slot).second);
        require(is_shown_code(result_code(codes, b.line)) && b.image);
    }
    if (std::optional<std::size_t> shown = shown_line(answerLines, codes, leadingInt(line(lines, 2))))
        require(*shown < answerLines.size());
    else
        require(answerLines.empty());
    return 0;
}
