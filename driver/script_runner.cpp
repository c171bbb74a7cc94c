// Carrying out driver commands. Touches go through the scene runner as a player's would; time
// moves only by whole frames of the virtual clock.
#include "driver/script_runner.h"

#include "driver/game_probe.h"
#include "driver/scene_queries.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/headless/virtual_clock.h"
#include "engine/http.h"
#include "engine/menu.h"
#include "engine/message_box.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/store.h"
#include "engine/text_field.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

namespace driver {

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr auto kSyncLimit = std::chrono::seconds(10);

// The keys of `print state`, in order; those not answered by the engine come from the probe.
const char* const kStateKeys[] = {
    "scene",        "tab_mode",      "level",       "question_index",  "question_count", "cur_QuestionIdx",
    "first_color",  "color_to_play", "move_number", "line_move_count", "matched_line",   "free_play",
    "attempt_over", "played_moves",  "touch",       "buttons",         "panels",         "messagebox"};

engine::SceneRunner& runner() { return engine::SceneRunner::instance(); }

void sendTouch(TouchPhase phase, Vec2 at, Vec2 previous, Vec2 start) {
    engine::Touch t;
    t.location = at;
    t.previousLocation = previous;
    t.startLocation = start;
    std::vector<engine::Touch> touches{t};
    runner().dispatchTouches(phase, touches);
}

void tap(Vec2 at) {
    sendTouch(TouchPhase::Began, at, at, at);
    engine::headless::virtualClock().runFrame();
    sendTouch(TouchPhase::Ended, at, at, at);
}

void drag(Vec2 from, Vec2 to, int steps) {
    sendTouch(TouchPhase::Began, from, from, from);
    Vec2 previous = from;
    for (int i = 1; i <= steps; ++i) {
        Vec2 at = i == steps ? to : from + (to - from) * (static_cast<float>(i) / steps);
        sendTouch(TouchPhase::Moved, at, previous, from);
        engine::headless::virtualClock().runFrame();
        previous = at;
    }
    sendTouch(TouchPhase::Ended, to, previous, from);
}

void sync() {
    // Completions arriving here run at once, between frames, as touch handlers do; one frame
    // then applies whatever they asked for.
    auto& http = engine::HttpClient::instance();
    auto deadline = std::chrono::steady_clock::now() + kSyncLimit;
    while (http.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        http.deliverCompletions();
        if (http.inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine::headless::virtualClock().runFrame();
}

std::string messageBoxText() {
    const engine::MessageBoxView* box = engine::currentMessageBox();
    return box ? box->title + "|" + box->text : std::string();
}

std::vector<std::string> stateLines() {
    engine::Scene* scene = runner().runningScene();
    auto game = probe().state();
    std::vector<std::string> lines;
    for (const char* key : kStateKeys) {
        std::string k = key, value;
        if (k == "scene") {
            value = scene ? scene->sceneName() : "";
        } else if (k == "touch") {
            value = scene ? (scene->touchDispatch().isEnabled() ? "on" : "off") : "";
        } else if (k == "buttons") {
            value = scene ? pressableTags(*scene) : "";
        } else if (k == "messagebox") {
            value = messageBoxText();
        } else {
            for (const auto& [name, v] : game)
                if (name == k) value = v;
        }
        lines.push_back(k + "=" + value);
    }
    return lines;
}

class Session {
public:
    explicit Session(std::ostream& out) : out_(out) {}

    // False when the script is to stop here.
    bool run(const Command& c) {
        using K = Command::Kind;
        switch (c.kind) {
        case K::Wait:
            engine::headless::virtualClock().advance(c.numbers[0]);
            break;
        case K::Sync:
            sync();
            break;
        case K::Tap:
            tap(point(c, 0));
            break;
        case K::Place:
            if (const auto centre = boardPointCentre(c)) tap(*centre);
            break;
        case K::Drag:
            drag(point(c, 0), point(c, 2), c.count);
            break;
        case K::Press:
            press(c);
            break;
        case K::Type:
            type(c);
            break;
        case K::Dismiss:
            if (engine::currentMessageBox())
                engine::dismissMessageBox();
            else
                fail(c, "no message box on show");
            break;
        case K::Print:
            print(c);
            break;
        case K::Shot:
            if (!engine::writeScreenshot(c.text)) fail(c, "cannot write the screenshot " + c.text);
            break;
        case K::Echo:
            out_ << c.text << '\n';
            break;
        case K::Quit:
            return false;
        }
        out_.flush();
        return true;
    }

    bool failed() const { return failed_; }

private:
    static Vec2 point(const Command& c, std::size_t first) {
        return {static_cast<float>(c.numbers[first]), static_cast<float>(c.numbers[first + 1])};
    }

    void fail(const Command& c, const std::string& why) {
        out_ << "error: " << c.line << ": " << why << '\n';
        failed_ = true;
    }

    // The centre of the hit target of board point (numbers[0], numbers[1]); fails the command
    // when no solve scene shows it.
    std::optional<Vec2> boardPointCentre(const Command& c) {
        const int row = static_cast<int>(c.numbers[0]), column = static_cast<int>(c.numbers[1]);
        auto centre = probe().pointCentre(row, column);
        if (!centre) fail(c, "no board point " + std::to_string(row) + " " + std::to_string(column) + " on show");
        return centre;
    }

    void press(const Command& c) {
        const engine::Scene* scene = runner().runningScene();
        engine::MenuItem* item = scene ? pressableItem(*scene, c.count) : nullptr;
        if (!item) {
            fail(c, "no button with tag " + std::to_string(c.count) + " to press");
            return;
        }
        tap(buttonCentre(*item));
    }

    static engine::Vec2 buttonCentre(const engine::MenuItem& item) {
        engine::Size s = item.getContentSize();
        return item.convertToWorldSpace({s.width / 2, s.height / 2});
    }

    void type(const Command& c) {
        const engine::Scene* scene = runner().runningScene();
        engine::TextField* field = scene ? engine::topVisibleTextField(*scene) : nullptr;
        if (!field) {
            fail(c, "no visible text field to type into");
            return;
        }
        field->setString(c.text);
    }

    void print(const Command& c) {
        const engine::Scene* scene = runner().runningScene();
        const std::string& what = c.text;
        std::vector<std::string> lines;
        if (what == "scene") {
            lines.push_back("scene " + (scene ? scene->sceneName() : std::string()));
        } else if (what == "board") {
            lines = probe().board();
        } else if (what == "marks") {
            lines = probe().marks();
        } else if (what == "numbers") {
            lines = probe().numbers();
        } else if (what == "point") {
            const auto centre = boardPointCentre(c);
            if (!centre) return;
            lines.push_back("point " + std::to_string(static_cast<int>(c.numbers[0])) + " " +
                            std::to_string(static_cast<int>(c.numbers[1])) + " " + formatNumber(centre->x) + " " +
                            formatNumber(centre->y));
        } else if (what == "button") {
            const engine::MenuItem* item = scene ? pressableItem(*scene, c.count) : nullptr;
            if (!item) {
                fail(c, "no button with tag " + std::to_string(c.count) + " to press");
                return;
            }
            engine::Vec2 centre = buttonCentre(*item);
            lines.push_back("button " + std::to_string(c.count) + " " + formatNumber(centre.x) + " " +
                            formatNumber(centre.y));
        } else if (what == "state") {
            lines = stateLines();
        } else if (what == "texts") {
            if (scene) lines = textLines(*scene);
        } else if (what == "store") {
            for (const auto& [key, value] : engine::store().entries()) lines.push_back("store " + key + "=" + value);
        } else if (what == "events") {
            lines = engine::events().take();
        }
        for (const std::string& line : lines) out_ << line << '\n';
    }

    std::ostream& out_;
    bool failed_ = false;
};

}  // namespace

int runScript(const Script& script, std::ostream& out) {
    engine::events().setRecording(true);
    Session session(out);
    for (const Command& c : script.commands)
        if (!session.run(c)) break;
    out.flush();
    return session.failed() ? kCommandFailed : kScriptSucceeded;
}

namespace {

std::optional<Script> readScript(std::istream& in, std::ostream& out) {
    ScriptError error;
    std::optional<Script> script = parseScript(in, error);
    if (!script) out << "error: " << error.line << ": " << error.why << '\n';
    return script;
}

}  // namespace

int runScript(std::istream& in, std::ostream& out) {
    std::optional<Script> script = readScript(in, out);
    return script ? runScript(*script, out) : kScriptMalformed;
}

std::optional<Script> loadScript(const std::string& path, std::ostream& out) {
    if (path == "-") return readScript(std::cin, out);
    // A folder opens as a file and reads as empty, which would run as an empty script.
    std::error_code ec;
    std::ifstream file;
    if (!std::filesystem::is_directory(path, ec)) file.open(path);
    if (!file.is_open()) {
        out << "error: 0: cannot read the script " << path << '\n';
        return std::nullopt;
    }
    return readScript(file, out);
}

}  // namespace driver
