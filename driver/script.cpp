// Reading a driver script: each line is one command with its arguments checked up front, so a
// script with a typo stops before it has done anything.
#include "driver/script.h"

#include "catalogue/button_tags.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <sstream>

namespace driver {

namespace {

bool toNumber(const std::string& token, double& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(token.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool toInteger(const std::string& token, int& value) {
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(token.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// The words after the command; a word starting with "#" begins a comment.
std::vector<std::string> words(const std::string& rest) {
    std::istringstream in(rest);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        if (w.front() == '#') break;
        out.push_back(w);
    }
    return out;
}

// Parses one command line into `c`; returns why it is malformed, or empty when it is fine.
std::string parseCommand(const std::string& name, const std::string& rest, Command& c) {
    using K = Command::Kind;
    // Commands that take the rest of the line as it stands.
    if (name == "echo" || name == "type") {
        c.kind = name == "echo" ? K::Echo : K::Type;
        c.text = rest;
        return {};
    }
    std::vector<std::string> args = words(rest);
    auto numbers = [&](std::size_t n, const char* usage) -> std::string {
        if (args.size() != n) return usage;
        for (const std::string& a : args) {
            double v = 0;
            if (!toNumber(a, v)) return std::string(usage) + " ('" + a + "' is not a number)";
            c.numbers.push_back(v);
        }
        return {};
    };
    // ROW COLUMN of a board point, into c.numbers.
    auto boardPoint = [&](const char* usage) -> std::string {
        int row = 0, column = 0;
        if (args.size() != 2 || !toInteger(args[0], row) || !toInteger(args[1], column) || row < 0 || row > 18 ||
            column < 0 || column > 18)
            return usage;
        c.numbers = {static_cast<double>(row), static_cast<double>(column)};
        return {};
    };
    // A button tag: a whole number, or a name from the game's table of tags.
    auto buttonTag = [&](const std::string& word, const std::string& command) -> std::string {
        if (toInteger(word, c.count)) return {};
        const std::optional<int> named = buttonTagNamed(word);
        if (!named) return command + ": no button tag is named '" + word + "'";
        c.count = *named;
        return {};
    };
    auto bare = [&](K kind) -> std::string {
        c.kind = kind;
        return args.empty() ? std::string() : name + " takes no arguments";
    };

    if (name == "wait") {
        c.kind = K::Wait;
        std::string why = numbers(1, "wait needs one number of seconds");
        if (why.empty() && c.numbers[0] < 0) return "wait needs a time of 0 seconds or more";
        return why;
    }
    if (name == "tap") {
        c.kind = K::Tap;
        return numbers(2, "tap needs X Y");
    }
    if (name == "drag") {
        c.kind = K::Drag;
        c.count = 10;
        if (args.size() == 5) {
            if (!toInteger(args[4], c.count) || c.count < 1) return "drag needs a step count of 1 or more";
            args.pop_back();
        }
        return numbers(4, "drag needs X1 Y1 X2 Y2 [STEPS]");
    }
    if (name == "place") {
        c.kind = K::Place;
        return boardPoint("place needs a row and a column from 0 to 18");
    }
    if (name == "press") {
        c.kind = K::Press;
        if (args.size() != 1) return "press needs one tag, a whole number or a name";
        return buttonTag(args[0], "press");
    }
    if (name == "shot") {
        c.kind = K::Shot;
        if (args.size() != 1) return "shot needs one file name";
        c.text = args[0];
        return {};
    }
    if (name == "print") {
        c.kind = K::Print;
        if (args.empty()) return "print needs what to print";
        c.text = args[0];
        static const char* const simple[] = {"scene", "board", "marks", "numbers", "state", "texts", "store", "events"};
        for (const char* s : simple)
            if (c.text == s) return args.size() == 1 ? std::string() : "print " + c.text + " takes nothing more";
        if (c.text == "button") {
            if (args.size() != 2) return "print button needs one tag, a whole number or a name";
            return buttonTag(args[1], "print button");
        }
        if (c.text != "point") return "cannot print '" + c.text + "'";
        args.erase(args.begin());
        return boardPoint("print point needs a row and a column from 0 to 18");
    }
    if (name == "sync") return bare(K::Sync);
    if (name == "dismiss") return bare(K::Dismiss);
    if (name == "quit") return bare(K::Quit);
    return "unknown command '" + name + "'";
}

}  // namespace

std::optional<Script> parseScript(std::istream& in, ScriptError& error) {
    Script script;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::size_t end = line.find_first_of(" \t", start);
        std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // One separator after the command; the rest stands as written (for echo and type).
        std::string rest = end == std::string::npos ? std::string() : line.substr(end + 1);
        Command c;
        c.line = number;
        if (std::string why = parseCommand(name, rest, c); !why.empty()) {
            error = {number, why};
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

}  // namespace driver
