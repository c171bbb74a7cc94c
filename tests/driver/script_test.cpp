// Driver scripts on a small test scene: malformed scripts stop before running, failing commands
// are reported and the script goes on, and each command's output is in its exact format.
#include "driver/game_probe.h"
#include "driver/scene_queries.h"
#include "driver/script_runner.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/text_field.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

using namespace engine;

namespace {

const char* const kFont = "fonts/bongothic-Normal.ttf";

// The members let a test reach nodes and state directly after a script has run; fired turns true
// when the timer set in showTestScene goes off.
struct TestScene : Scene {
    std::string sceneName() const override { return "Test"; }
    Label* label = nullptr;
    ScrollView* list = nullptr;
    bool fired = false;
};

// Makes a button from an 80 by 40 image, the same file for both sprites, so that it has a real
// area for a tap to hit.
MenuItem* item(int tag, Vec2 at, MenuItem::Callback cb) {
    std::string image = enginetest::fixtureImage(80, 40);
    auto* i = MenuItem::create(Sprite::create(image), Sprite::create(image), std::move(cb));
    i->setTag(tag);
    i->setPosition(at);
    return i;
}

// Wraps one item in a menu of its own, so a test can hide or disable that menu without touching
// other buttons. With the menu at the origin, the item's position is also its position in the
// scene.
Menu* menuOf(MenuItem* i) {
    Menu* m = Menu::createWithArray({i});
    m->setPosition(0, 0);
    return m;
}

// A label, pressable buttons 7 (twice: the upper one counts) and 9, and buttons that are not
// pressable: hidden, disabled, in a disabled menu.
std::shared_ptr<TestScene> showTestScene() {
    auto scene = std::make_shared<TestScene>();
    scene->init();
    scene->label = Label::createWithTTF("ready", kFont, 25);
    scene->label->setPosition(240, 692.8f);
    scene->addChild(scene->label);
    // The callbacks capture a plain pointer. A shared_ptr held by callbacks that the scene itself
    // keeps would form a cycle, and the scene would never be freed.
    auto* s = scene.get();
    // This button sets a different text from the second button 7, so the label shows which of the
    // two a press has reached.
    scene->addChild(menuOf(item(7, {100, 100}, [s](Node*) { s->label->setString("lower"); })));
    scene->addChild(menuOf(item(7, {100, 300}, [s](Node*) {
        s->label->setString("pressed");
        showMessageBox("hello there", "Title");
    })));
    scene->addChild(menuOf(item(9, {300, 100}, [](Node*) {})));
    // Tags 3, 4 and 5 are each blocked in a different way: the first two through their menu while
    // the item itself is untouched, the last through the item. None of them may appear in the
    // buttons line of the state.
    Menu* hidden = menuOf(item(3, {300, 300}, [](Node*) {}));
    hidden->setVisible(false);
    scene->addChild(hidden);
    Menu* disabled = menuOf(item(4, {300, 500}, [](Node*) {}));
    disabled->setEnabled(false);
    scene->addChild(disabled);
    MenuItem* off = item(5, {300, 700}, [](Node*) {});
    off->setEnabled(false);
    scene->addChild(menuOf(off));
    scene->list = ScrollView::create();
    scene->list->setContentSize({480, 200});
    scene->list->setPosition(0, 750);
    // The inner container is 400 taller than the view, which leaves room for a drag of 100 without
    // reaching an end.
    scene->list->setInnerContainerSize({480, 600});
    scene->list->setTouchEnabled(true);
    scene->addChild(scene->list);
    scene->scheduleOnce([s](float) { s->fired = true; }, 0.7f, "hand_over");

    enginetest::showNow(scene);
    return scene;
}

struct Result {
    int code;
    std::string out;
};

// Runs the text as a complete script of its own, so line numbers in its errors start again at 1.
Result run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    int code = driver::runScript(in, out);
    return {code, out.str()};
}

class Probe : public driver::GameProbe {
public:
    std::vector<std::pair<std::string, std::string>> state() override {
        return {{"level", "2"}, {"played_moves", "3_4_black,4_4_white"}, {"free_play", "0"}};
    }
    std::optional<Vec2> pointCentre(int row, int column) override {
        // Row 18 is a valid row for the parser but has no point here, which lets a test reach the
        // failure that happens while a command runs.
        if (row == 18) return std::nullopt;
        // Point 2 3 lies at x = 25 + 3 * 37.1 = 136.3 and y = 696 - 2 * 37.1 = 621.8; rows count
        // downwards while y grows upwards.
        return Vec2{25 + 37.1f * column, 696 - 37.1f * row};
    }
    std::vector<std::string> board() override { return {"...", "X.O"}; }
};

}  // namespace

// The whole script is parsed before its first command runs, so one bad line means that nothing
// happens at all, not even the commands before it.
TEST(Script, MalformedScriptsStopBeforeRunningAnything) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"wait", "wait needs one number of seconds"},
        {"wait -1", "wait needs a time of 0 seconds or more"},
        {"wait soon", "wait needs one number of seconds ('soon' is not a number)"},
        {"tap 10", "tap needs X Y"},
        {"drag 1 2 3 4 0", "drag needs a step count of 1 or more"},
        {"drag 1 2 3", "drag needs X1 Y1 X2 Y2 [STEPS]"},
        {"press", "press needs one tag, a whole number or a name"},
        {"press next", "press: no button tag is named 'next'"},
        {"place 3", "place needs a row and a column from 0 to 18"},
        {"place 0 19", "place needs a row and a column from 0 to 18"},
        {"print", "print needs what to print"},
        {"print everything", "cannot print 'everything'"},
        {"print point 19 0", "print point needs a row and a column from 0 to 18"},
        {"print scene now", "print scene takes nothing more"},
        {"shot", "shot needs one file name"},
        {"dismiss all", "dismiss takes no arguments"},
    };
    for (const Case& c : cases) {
        auto scene = showTestScene();
        Result r = run(std::string("# a comment\n\necho started\n") + c.line + "\necho never\n");
        EXPECT_EQ(r.code, driver::kScriptMalformed) << c.line;
        EXPECT_EQ(r.out, std::string("error: 4: ") + c.why + "\n") << c.line;
    }
}

TEST(Script, AScriptThatCannotBeReadIsMalformed) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (const std::string& path : {folder, folder + "/no-such-script-here"}) {
        std::ostringstream out;
        EXPECT_FALSE(driver::loadScript(path, out)) << path;
        EXPECT_EQ(out.str(), "error: 0: cannot read the script " + path + "\n");
    }
}

TEST(Script, FailingCommandsAreReportedAndTheScriptGoesOn) {
    auto scene = showTestScene();
    Probe probe;
    // The driver is given the address of a local object, so the probe has to be taken away again
    // before the test ends.
    driver::setProbe(&probe);
    Result r = run("press 99\ndismiss\ntype 123\nprint point 18 0\nplace 18 0\necho still here\n");
    driver::setProbe(nullptr);
    // A failed command shows in the final code even though the last command, the echo, succeeds.
    EXPECT_EQ(r.code, driver::kCommandFailed);
    EXPECT_EQ(r.out,
              "error: 1: no button with tag 99 to press\n"
              "error: 2: no message box on show\n"
              "error: 3: no visible text field to type into\n"
              "error: 4: no board point 18 0 on show\n"
              "error: 5: no board point 18 0 on show\n"
              "still here\n");
}

TEST(Script, PlaceTapsThePointThatPrintPointGivesAndPressTakesATagName) {
    // Point 0 2 of the probe's board is where the upper button 7 stands.
    class ButtonUnderPoint : public Probe {
        std::optional<Vec2> pointCentre(int row, int column) override {
            // The other points still come from the base probe; only 0 2 is moved onto the button.
            return row == 0 && column == 2 ? std::optional<Vec2>({100, 300}) : Probe::pointCentre(row, column);
        }
    } probe;
    driver::setProbe(&probe);
    // Both commands must end at the same button: one through the coordinates of the point, the
    // other through a name that stands for tag 7. Each round shows a new scene, so the label
    // starts at "ready" again, and the dismiss closes the message box before the next round.
    for (const char* command : {"place 0 2", "press StepBack"}) {
        auto scene = showTestScene();
        Result r = run(std::string(command) + "\nprint texts\ndismiss\n");
        EXPECT_EQ(r.code, driver::kScriptSucceeded) << command;
        EXPECT_EQ(r.out, "text 240 692.8 pressed\n") << command;
    }
    driver::setProbe(nullptr);
}

TEST(Script, PressTapsTheTopMostPressableButtonAndDismissClosesTheBox) {
    auto scene = showTestScene();
    Result r = run("print state\npress 7\nprint texts\nprint state\ndismiss\nprint state\nquit\necho after quit\n");
    EXPECT_EQ(r.code, driver::kScriptSucceeded);
    // With no probe set, the game's keys are still printed, with empty values, so the list of keys
    // does not depend on the game. Tag 7 is listed once although two buttons carry it.
    std::string before =
        "scene=Test\ntab_mode=\nlevel=\nquestion_index=\nquestion_count=\ncur_QuestionIdx=\nfirst_color=\n"
        "color_to_play=\nmove_number=\nline_move_count=\nmatched_line=\nfree_play=\nattempt_over=\n"
        "played_moves=\ntouch=on\nbuttons=7,9\npanels=\nmessagebox=\n";
    std::string during = before;
    // messagebox is the last key, so replacing up to the end of the text changes just that line.
    during.replace(during.find("messagebox="), std::string::npos, "messagebox=Title|hello there\n");
    // The state after the dismiss must equal the one before the press, and nothing may follow it,
    // because quit ends the script before the last echo.
    EXPECT_EQ(r.out, before + "text 240 692.8 pressed\n" + during + before);
}

TEST(Script, StateMixesEngineAndGameKeysAndPointUsesTheNumberFormat) {
    auto scene = showTestScene();
    Probe probe;
    driver::setProbe(&probe);
    scene->touchDispatch().setEnabled(false);
    Result r = run("print state\nprint point 2 3\nprint board\nprint marks\nprint scene\n");
    driver::setProbe(nullptr);
    EXPECT_EQ(r.code, driver::kScriptSucceeded);
    EXPECT_NE(r.out.find("\nlevel=2\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nfree_play=0\n"), std::string::npos);
    // The line break in front makes the match start at a whole key. Having touch directly after
    // played_moves also checks the order of game keys and engine keys.
    EXPECT_NE(r.out.find("\nplayed_moves=3_4_black,4_4_white\ntouch=off\n"), std::string::npos);
    // The scene line follows the board directly, so print marks adds no line for a probe that
    // supplies no marks.
    EXPECT_NE(r.out.find("point 2 3 136.3 621.8\n...\nX.O\nscene Test\n"), std::string::npos) << r.out;
}

TEST(Script, WaitMovesGameTimeInWholeFramesAndShortWaitsAddUp) {
    auto scene = showTestScene();
    // At 60 frames a second, 0.68 s is 40.8 frames: 40 are run and 0.8 is kept. The next two waits
    // add 0.6 each, giving 41.4 and then 42, the frame at which the timer is due. Dropping the
    // remainder after each wait would stop at 40.
    run("wait 0.68");
    EXPECT_FALSE(scene->fired);
    run("wait 0.01\nwait 0.01");  // 0.7 s in all: the 42nd frame
    EXPECT_TRUE(scene->fired);
}

TEST(Script, DragMovesThroughItsStepsAndTypeRespectsTheLimit) {
    auto scene = showTestScene();
    auto* field = TextField::create("number", kFont, 30);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    field->setPosition(240, 500);
    scene->addChild(field);
    // The starting position is read instead of assumed, so the check is about the distance moved.
    // The drag stays inside the list, which covers y from 750 to 950.
    float before = scene->list->getInnerContainer()->getPosition().y;
    Result r = run("drag 240 800 240 900 4\ntype 1234567\n");
    EXPECT_EQ(r.code, driver::kScriptSucceeded) << r.out;
    EXPECT_FLOAT_EQ(scene->list->getInnerContainer()->getPosition().y, before + 100);
    // Typing goes through the field's own limit: the text is cut at four characters and the
    // command still succeeds.
    EXPECT_EQ(field->getString(), "1234");
}

TEST(Script, PrintsStoreSortedAndEventsSinceTheLastPrint) {
    auto scene = showTestScene();
    // A new store holds nothing from earlier tests, so the two keys set here are the whole output.
    // They are set in reverse alphabetical order to show that printing sorts them.
    setStore(makeMemoryStore());
    store().setInt("now_page", 2);
    store().setString("favorite_idx_list", "12;40");
    events().setRecording(true);
    // Clears events recorded before the script, so the first print shows just the message box and
    // the second, with nothing new, prints no line.
    events().take();
    Result r = run("press 7\nprint events\nprint events\nprint store\necho  two  spaces \n");
    EXPECT_EQ(r.out,
              "message Title|hello there\n"
              "store favorite_idx_list=12;40\nstore now_page=2\n"
              " two  spaces \n");
}

// A half is rounded away from zero, so 0.125 gives 0.13. A small negative value that rounds to
// zero loses its sign, and large values are written without an exponent.
TEST(Script, NumbersAreRoundedToTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{240, "240"}, {692.8, "692.8"}, {0.125, "0.13"}, {-0.001, "0"}, {-3.5, "-3.5"}, {1e6, "1000000"}};
    for (const Case& c : cases) EXPECT_EQ(driver::formatNumber(c.value), c.text) << c.value;
}

TEST(Script, ShotWritesTheFrameOrFailsOnAPathItCannotWrite) {
    auto scene = showTestScene();
    // The process id in the name keeps test runs at the same time from writing to the same file.
    auto file = std::filesystem::temp_directory_path() / ("pellando-shot-" + std::to_string(::getpid()) + ".png");
    Result r = run("shot " + file.string() + "\nshot /no/such/folder/frame.png\n");
    EXPECT_EQ(r.code, driver::kCommandFailed);
    EXPECT_EQ(r.out, "error: 2: cannot write the screenshot /no/such/folder/frame.png\n");
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}
