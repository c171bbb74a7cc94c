// Groups and liberties: the liberty test of one point and the row-by-row scan that rebuilds the
// group list of one colour from the board, with the two questions asked of that list.
#include "board/board_geometry.h"
#include "board/board_queries.h"
#include "board/board_texts.h"
#include "catalogue/text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A group met by a run through k of the run's stones is repeated k times in the merged text, and
// a merged text met again repeats again: a solid wall of stones would grow its text exponentially
// with the rows. Past this size a merge takes each group once; the members stay the same, only
// their repetition stops, and no whole board of keys comes near it.
constexpr std::size_t kMergedTextLimit = 16 * 1024;

// Which entry of the group list holds the stones of each point. It answers the scan's question
// "which entries hold a stone directly above the run" exactly as a search of the entry texts
// would, without searching every text for every stone.
class GroupIndex {
public:
    GroupIndex() {
        for (auto& row : holder_) row.fill(-1);
    }

    // The index of the entries as they stand in `masses`.
    static GroupIndex of(const Solve::Texts& masses) {
        GroupIndex index;
        for (std::size_t e = 0; e < masses.size(); ++e)
            for (const std::string& member : split(masses[e], '/'))
                if (auto p = text_point(member); p && on_board(*p)) index.place(*p, static_cast<int>(e));
        return index;
    }

    int holderOf(Point p) {
        if (!on_board(p)) return -1;
        int e = holder_[p.row][p.column];
        if (e < 0) return -1;
        while (forward_[e] != e) e = forward_[e];
        holder_[p.row][p.column] = e;
        return e;
    }

    void place(Point p, int entry) {
        grow(entry);
        holder_[p.row][p.column] = entry;
    }

    void merged(int from, int into) {
        grow(std::max(from, into));
        forward_[from] = into;
    }

private:
    void grow(int entry) {
        while (static_cast<int>(forward_.size()) <= entry) forward_.push_back(static_cast<int>(forward_.size()));
    }

    std::array<std::array<int, kBoardLines>, kBoardLines> holder_;
    std::vector<int> forward_;
};

// The scan's state for one colour: its group list, the open run of stones in a row and the keys
// of the points above them.
struct Scan {
    Solve& s;
    Colour colour;
    Solve::Texts* masses;
    Solve::Texts* run;
    Solve::Texts* run_above;
};

Scan scan_of(Solve& s, Colour colour) {
    if (colour == Colour::Black) return {s, colour, &group_list(s, colour), &s.black_run, &s.black_run_above};
    return {s, colour, &group_list(s, colour), &s.white_run, &s.white_run_above};
}

// Appends the stones of the colour on `p` to the open run, one per visible kind.
void extend_run(const Scan& side, Point p) {
    for (StoneKind kind : kStoneKinds)
        if (shows(stone_grid(side.s, side.colour, kind)[p.row][p.column])) {
            side.run->push_back(member_key(side.colour, kind, p));
            side.run_above->push_back(point_key({p.row - 1, p.column}));
        }
}

// Closes the open run: merges it with every group that holds a stone directly above one of its
// stones, or makes it a group of its own.
void close_run(const Scan& side, GroupIndex& index) {
    Solve::Texts& masses = *side.masses;
    const std::string run_text = join("/", *side.run);
    const int entry = static_cast<int>(masses.size());

    std::vector<Point> run_points;
    std::vector<int> recorded;  // one element per stone above that an entry holds
    for (const std::string& above : *side.run_above) {
        const auto p = text_point(above);
        if (!p) continue;
        run_points.push_back({p->row + 1, p->column});
        if (const int holder = index.holderOf(*p); holder >= 0) recorded.push_back(holder);
    }
    // Entries are recorded in list order, each once per stone above it.
    std::stable_sort(recorded.begin(), recorded.end());

    std::string text;
    if (!recorded.empty()) {
        std::size_t size = run_text.size();
        for (const int e : recorded) size += masses[e].size() + 1;
        if (size > kMergedTextLimit) recorded.erase(std::unique(recorded.begin(), recorded.end()), recorded.end());
        std::vector<std::string> parts;
        for (const int e : recorded) parts.push_back(masses[e]);
        parts.push_back(run_text);
        text = join("/", parts);
        for (const int e : recorded) {
            masses[e].clear();
            index.merged(e, entry);
        }
    } else {
        text = run_text;
    }
    masses.push_back(std::move(text));
    for (const Point p : run_points) index.place(p, entry);
}

void scan_step(const Scan& side, GroupIndex& index, Point p) {
    const bool last_point = p == kBoardPoints.back();
    bool continuing = false;
    if (p.column > 0 && !side.run->empty())
        for (StoneKind kind : kStoneKinds)
            continuing = continuing || inArray(member_key(side.colour, kind, {p.row, p.column - 1}), *side.run);
    if (continuing) {
        extend_run(side, p);
        if (!last_point) return;
    }
    if (!side.run->empty()) close_run(side, index);
    side.run->clear();
    side.run_above->clear();
    extend_run(side, p);
}

void rebuild_all(const Scan& side) {
    side.masses->clear();
    side.run_above->clear();
    side.run->clear();
    GroupIndex index;
    for (const Point p : kBoardPoints) scan_step(side, index, p);
    // The repeated last step closes a run that the first one at (18, 18) started.
    scan_step(side, index, kBoardPoints.back());
    Solve::Texts& masses = *side.masses;
    if (masses.size() >= 2 && masses[masses.size() - 2].find(masses.back()) != std::string::npos) masses.back().clear();
}

}  // namespace

void rebuild_groups(Solve& s, Colour colour) { rebuild_all(scan_of(s, colour)); }

void scan_groups_at(Solve& s, Colour colour, Point p) {
    const Scan side = scan_of(s, colour);
    GroupIndex index = GroupIndex::of(*side.masses);
    scan_step(side, index, p);
}

bool without_liberty(Solve& s, const std::string& group) {
    const std::vector<std::string> members = split(group, '/');
    return std::all_of(members.begin(), members.end(), [&s](const std::string& m) { return s.check_round(m); });
}

bool has_group_without_liberty(Solve& s, Colour colour) {
    for (const std::string& group : group_list(s, colour))
        if (!group.empty() && without_liberty(s, group)) return true;
    return false;
}

bool group_without_liberty_or_none(Solve& s, Colour colour) {
    bool none = true;
    for (const std::string& group : group_list(s, colour)) {
        if (group.empty()) continue;
        if (without_liberty(s, group)) return true;
        none = false;
    }
    return none;
}

bool Solve::check_round(const std::string& key) {
    if (key.empty()) return false;
    const auto p = text_point(key);
    if (!p) return false;
    for (const Point n : neighbours(*p))
        if (on_board(n) && !occupied(*this, n)) return false;
    return true;
}

void Solve::get_white_mass() { rebuild_groups(*this, Colour::White); }
void Solve::get_black_mass() { rebuild_groups(*this, Colour::Black); }
void Solve::get_white_mass_sub(int row, int column) { scan_groups_at(*this, Colour::White, {row, column}); }
void Solve::get_black_mass_sub(int row, int column) { scan_groups_at(*this, Colour::Black, {row, column}); }
bool Solve::check_white_mass() { return group_without_liberty_or_none(*this, Colour::White); }
bool Solve::check_black_mass() { return group_without_liberty_or_none(*this, Colour::Black); }
bool Solve::check_white_mass2() { return has_group_without_liberty(*this, Colour::White); }
bool Solve::check_black_mass2() { return has_group_without_liberty(*this, Colour::Black); }
