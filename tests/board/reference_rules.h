// An independent rule set for the board, written without the scene: the position as the
// characters `print board` shows, groups by flood fill, standard captures, suicide refused.
#pragma once

#include "board/board_geometry.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace board_reference {

using Point = std::pair<int, int>;

// The position: the character `print board` shows per point, and each stone's number.
struct Reference {
    std::array<std::string, 19> chars;
    std::array<std::array<int, 19>, 19> numbers{};

    Reference() { chars.fill(std::string(19, '.')); }
    static int colour_of(char ch) { return ch == 'X' || ch == 'B' || ch == 'b' ? 1 : ch == '.' ? 0 : 2; }
    int colour(int r, int c) const { return colour_of(chars[r][c]); }

    // The group at (r, c) and whether it has a liberty.
    bool group(int r, int c, std::vector<Point>& members) const {
        const int own = colour(r, c);
        std::set<Point> seen{{r, c}};
        std::vector<Point> todo{{r, c}};
        bool liberty = false;
        while (!todo.empty()) {
            const auto [pr, pc] = todo.back();
            todo.pop_back();
            members.push_back({pr, pc});
            for (const auto& [dr, dc] : {Point{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int nr = pr + dr, nc = pc + dc;
                if (!on_board({nr, nc})) continue;
                if (colour(nr, nc) == 0)
                    liberty = true;
                else if (colour(nr, nc) == own && seen.insert({nr, nc}).second)
                    todo.push_back({nr, nc});
            }
        }
        return liberty;
    }

    bool has_stones(int colour_wanted) const {
        for (int r = 0; r < 19; ++r)
            for (int c = 0; c < 19; ++c)
                if (colour(r, c) == colour_wanted) return true;
        return false;
    }

    // Plays a stone; false (and no change) for a suicide. Fills `captured`.
    bool play(int r, int c, int mover, char ch, int number, std::set<Point>& captured) {
        Reference before = *this;
        chars[r][c] = ch;
        numbers[r][c] = number;
        for (const auto& [dr, dc] : {Point{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int nr = r + dr, nc = c + dc;
            if (!on_board({nr, nc}) || colour(nr, nc) != 3 - mover) continue;
            std::vector<Point> members;
            if (group(nr, nc, members)) continue;
            for (const Point& p : members) {
                captured.insert(p);
                chars[p.first][p.second] = '.';
            }
        }
        std::vector<Point> own;
        if (!group(r, c, own)) {
            *this = before;
            captured.clear();
            return false;
        }
        return true;
    }
};

}  // namespace board_reference
