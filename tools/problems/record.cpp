// Field formats of the document: QuestionData, PyosikData, answer lines, codes, show flags,
// mark sets and the free texts.
#include "tools/problems/record.h"

#include "board/board_texts.h"

#include <charconv>
#include <type_traits>

namespace problems {
namespace {

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string markEntry(const Mark& m) { return point_text(m.at) + "_x_" + std::string(1, m.letter); }

std::string moveMarkEntry(const MoveMark& m) {
    return markEntry(m.mark) + ";" + point_text(m.movePoint) + ";" + std::to_string(m.moveNumber) + ";" +
           (m.message.empty() ? std::string("msg") : join(m.message, "@"));
}

// Pieces of a list field; an empty text is an empty list.
std::vector<std::string> entries(std::string_view text, char separator) {
    if (text.empty()) return {};
    return cut(text, separator);
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    if (text.empty() || text.size() > 9) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-' || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    return value;
}

std::optional<Point> pointOf(std::string_view row, std::string_view col) {
    std::optional<int> r = number(row), c = number(col);
    if (!r || !c || !on_board({*r, *c})) return std::nullopt;
    return Point{*r, *c};
}

std::optional<SetupStone> parseSetup(std::string_view entry) {
    std::vector<std::string> f = cut(entry, '_');
    if (f.size() < 3) return std::nullopt;
    std::optional<Point> at = pointOf(f[0], f[1]);
    if (!at) return std::nullopt;
    if (f.size() == 3) {
        if (std::optional<Colour> c = colour_named(f[2])) return SetupStone{*at, *c, StoneKind::Plain};
        return std::nullopt;
    }
    std::optional<Colour> c = f.size() == 4 ? colour_named(f[3]) : std::nullopt;
    if (!c) return std::nullopt;
    if (std::optional<StoneKind> kind = marked_kind_named(f[2])) return SetupStone{*at, *c, *kind};
    return std::nullopt;
}

std::optional<Mark> parseMark(std::string_view entry) {
    std::vector<std::string> f = cut(entry, '_');
    if (f.size() != 4 || f[3].size() != 1 || f[3][0] < 'a' || f[3][0] > 'e') return std::nullopt;
    std::optional<Point> at = pointOf(f[0], f[1]);
    if (!at) return std::nullopt;
    return Mark{*at, f[3][0]};
}

std::optional<Move> parseMove(std::string_view token) {
    std::vector<std::string> f = cut(token, '_');
    if (f.size() != 3) return std::nullopt;
    std::optional<Point> at = pointOf(f[0], f[1]);
    std::optional<Colour> c = colour_named(f[2]);
    if (!at || !c) return std::nullopt;
    return Move{*at, *c};
}

std::optional<MoveMark> parseMoveMark(std::string_view entry, std::string& why) {
    std::vector<std::string> f = cut(entry, ';');
    if (f.size() != 4) return why = "does not have four ';' fields", std::nullopt;
    std::optional<Mark> mark = parseMark(f[0]);
    if (!mark) return why = "has no mark 'row_col_x_letter' with a letter a to e", std::nullopt;
    std::vector<std::string> at = cut(f[1], '_');
    std::optional<Point> movePoint = at.size() == 2 ? pointOf(at[0], at[1]) : std::nullopt;
    if (!movePoint) return why = "has no move point 'row_col'", std::nullopt;
    std::optional<int> n = number(f[2]);
    if (!n || *n < 1) return why = "has no move number from 1", std::nullopt;
    MoveMark m{*mark, *movePoint, *n, {}};
    if (f[3].empty()) return why = "has an empty message (write msg for none)", std::nullopt;
    if (f[3] != "msg") m.message = cut(f[3], '@');
    return m;
}

template <typename Parse>
auto parseList(std::string_view text, char separator, Parse parse, std::string_view what,
               std::vector<std::string>& faults) {
    std::vector<std::remove_cvref_t<decltype(*parse(std::string_view()))>> out;
    for (const std::string& e : entries(text, separator)) {
        if (auto v = parse(e))
            out.push_back(*v);
        else
            faults.push_back(std::string(what) + " entry '" + e + "' is malformed");
    }
    return out;
}

// The game draws texts as UTF-8; a source saved in another encoding must not get through.
bool validUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        unsigned value = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            value = (value << 6) | (next & 0x3f);
        }
        static constexpr unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::vector<std::string> cut(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

std::optional<std::string> textFault(std::string_view text) {
    for (char c : std::string_view(",;#@\"\\"))
        if (text.find(c) != std::string_view::npos) return std::string("contains '") + c + "'";
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return std::string("contains a control character");
    if (!validUtf8(text)) return std::string("is not UTF-8");
    return std::nullopt;
}

ProblemRecord encode(const Problem& p) {
    ProblemRecord r;
    r[QuestionIdx] = std::to_string(p.questionIdx);
    std::vector<std::string> setup, marks, lines, codes, flags, markSets;
    for (const SetupStone& s : p.setup) setup.push_back(stone_text(s.at, {s.colour, s.kind}));
    for (const Mark& m : p.marks) marks.push_back(markEntry(m));
    for (const AnswerLine& line : p.lines) {
        std::vector<std::string> tokens, set;
        for (const Move& m : line.moves) tokens.push_back(stone_text(m.at, {m.colour, StoneKind::Plain}));
        for (const MoveMark& m : line.marks) set.push_back(moveMarkEntry(m));
        lines.push_back(join(tokens, ","));
        codes.push_back(std::to_string(line.code));
        flags.push_back(line.show ? "Y" : "N");
        markSets.push_back(join(set, ","));
    }
    r[QuestionData] = join(setup, ",");
    r[PyosikData] = join(marks, ",");
    r[QuestionOrd] = colour_word(p.toPlay);
    r[QuestionOrdResult] = p.live ? "1" : "2";
    r[Subject] = p.subject;
    r[Content] = join(p.content, ";");
    r[Vod] = p.vod;
    r[Location] = corner_name(p.view.corner);
    r[AppBadukpanSize] = board_size_name(p.view.size);
    r[Level] = std::to_string(p.level);
    r[AnswerData] = join(lines, ";");
    r[JungdapYN] = join(codes, ";");
    r[JungdapShowYN] = join(flags, ";");
    r[AnswerPyosikData] = join(markSets, "#");
    return r;
}

Decoded decode(const ProblemRecord& r) {
    Decoded d;
    Problem& p = d.problem;
    std::vector<std::string>& faults = d.faults;

    if (std::optional<int> idx = number(r[QuestionIdx]); idx && *idx > 0)
        p.questionIdx = *idx;
    else
        faults.push_back("QuestionIdx '" + r[QuestionIdx] + "' is not a positive number");
    if (std::optional<int> level = number(r[Level]); level && *level >= 1 && *level <= 3)
        p.level = *level;
    else
        faults.push_back("Level '" + r[Level] + "' is not 1, 2 or 3");
    if (std::optional<Colour> c = colour_named(r[QuestionOrd]))
        p.toPlay = *c;
    else
        faults.push_back("QuestionOrd '" + r[QuestionOrd] + "' is not black or white");
    if (r[QuestionOrdResult] == "1" || r[QuestionOrdResult] == "2")
        p.live = r[QuestionOrdResult] == "1";
    else
        faults.push_back("QuestionOrdResult '" + r[QuestionOrdResult] + "' is not 1 or 2");
    std::optional<Corner> corner = parse_corner(r[Location]);
    std::optional<BoardSize> size = parse_board_size(r[AppBadukpanSize]);
    if (!corner) faults.push_back("Location '" + r[Location] + "' is not LT, RT, LB or RB");
    if (!size) faults.push_back("AppBadukpanSize '" + r[AppBadukpanSize] + "' is not L, M, S or X");
    if (corner && size) p.view = {*corner, *size};

    p.subject = r[Subject];
    p.content = entries(r[Content], ';');
    p.vod = r[Vod];
    auto checkText = [&](std::string_view field, std::string_view text) {
        if (std::optional<std::string> why = textFault(text))
            faults.push_back(std::string(field) + " '" + std::string(text) + "' " + *why);
    };
    checkText("Subject", p.subject);
    for (const std::string& line : p.content) checkText("Content line", line);
    checkText("Vod", p.vod);
    if (!p.vod.empty() && p.vod.rfind("http://", 0) != 0 && p.vod.rfind("https://", 0) != 0)
        faults.push_back("Vod '" + p.vod + "' is not an http or https link");

    p.setup = parseList(r[QuestionData], ',', parseSetup, "QuestionData", faults);
    p.marks = parseList(r[PyosikData], ',', parseMark, "PyosikData", faults);

    std::vector<std::string> lines = entries(r[AnswerData], ';');
    std::vector<std::string> codes = entries(r[JungdapYN], ';');
    std::vector<std::string> flags = entries(r[JungdapShowYN], ';');
    std::vector<std::string> sets = cut(r[AnswerPyosikData], '#');
    if (lines.empty()) faults.push_back("AnswerData has no answer line");
    if (codes.size() != lines.size())
        faults.push_back("JungdapYN has " + std::to_string(codes.size()) + " codes for " +
                         std::to_string(lines.size()) + " answer lines");
    if (flags.size() != lines.size())
        faults.push_back("JungdapShowYN has " + std::to_string(flags.size()) + " flags for " +
                         std::to_string(lines.size()) + " answer lines");
    if (sets.size() != lines.size())
        faults.push_back("AnswerPyosikData has " + std::to_string(sets.size()) + " mark sets for " +
                         std::to_string(lines.size()) + " answer lines");
    for (size_t i = 0; i < lines.size(); ++i) {
        AnswerLine line;
        std::string where = "answer line " + std::to_string(i + 1);
        if (lines[i].empty())
            faults.push_back(where + " has no move");
        else
            line.moves = parseList(lines[i], ',', parseMove, where + " move", faults);
        if (i < codes.size()) {
            std::optional<int> code = number(codes[i]);
            if (code && *code <= 3)
                line.code = *code;
            else
                faults.push_back(where + " has the result code '" + codes[i] + "', not 0 to 3");
        }
        if (i < flags.size()) {
            if (flags[i] == "Y" || flags[i] == "N")
                line.show = flags[i] == "Y";
            else
                faults.push_back(where + " has the show flag '" + flags[i] + "', not Y or N");
        }
        if (i < sets.size()) {
            for (const std::string& e : entries(sets[i], ',')) {
                std::string why;
                if (std::optional<MoveMark> m = parseMoveMark(e, why)) {
                    for (const std::string& message : m->message) checkText(where + " message", message);
                    line.marks.push_back(*m);
                } else {
                    faults.push_back(where + " mark entry '" + e + "' " + why);
                }
            }
        }
        p.lines.push_back(std::move(line));
    }
    return d;
}

}  // namespace problems
