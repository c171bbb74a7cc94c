// Driver scripts: one command a line, read and checked as a whole before anything runs.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace driver {

struct Command {
    enum class Kind { Wait, Sync, Tap, Place, Drag, Press, Type, Dismiss, Print, Shot, Echo, Quit };
    Kind kind = Kind::Echo;
    int line = 0;
    std::vector<double> numbers;  // wait S; tap X Y; place R C; drag X1 Y1 X2 Y2; print point R C
    int count = 0;  // drag: steps; press: tag (given by number or by name)
    std::string text;  // type, echo: the text; shot: the file; print: what to print
};

struct Script {
    std::vector<Command> commands;
};

struct ScriptError {
    int line = 0;
    std::string why;
};

// Blank lines and lines starting with "#" are skipped. Nothing when a line is not a command.
std::optional<Script> parseScript(std::istream& in, ScriptError& error);

}  // namespace driver
