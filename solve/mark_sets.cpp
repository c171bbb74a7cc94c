// Reading a mark set.
#include "solve/mark_sets.h"

#include "catalogue/text.h"

MarkScan scan_mark_set(const std::string& set, int number, std::optional<Point> point) {
    MarkScan scan;
    for (const std::string& entry : split(set, ',')) {
        if (entry.empty()) continue;
        const std::vector<std::string> fields = split(entry, ';');
        if (fields.size() < 4) continue;
        const std::optional<MarkEntry> mark = read_mark_entry(fields[0]);
        const std::optional<Point> move = text_point(fields[1]);
        if (!mark || !move) continue;

        // Every message replaces the one before, whether or not its entry applies.
        if (fields[3] != "msg") scan.message = fields[3];
        const bool applies =
            leadingInt(fields[2]) == number && (!point || (move->row == point->row && move->column == point->column));
        const std::string& letter = mark->letter;
        if (applies && letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'e')
            scan.marks.push_back({mark->point, letter[0] - 'a'});
    }
    return scan;
}
