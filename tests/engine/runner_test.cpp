// The scene runner: changes applied between frames, slides, the old scene's end, the stopped
// loop, and touch routing while a slide runs or a message box shows.
#include "engine/events.h"
#include "engine/message_box.h"
#include "engine/touch.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::frames;

namespace {

// Drives the one shared runner through scene changes and message boxes, frame by frame. Each test
// starts from a fresh scene, asks for a change, steps with frames and judges the result by scene
// names, weak pointers and counters. The runner outlives a test, so those that start a slide, stop
// the loop or record events bring that state back before they end.
struct NamedScene : Scene {
    explicit NamedScene(std::string name) : name_(std::move(name)) {}
    std::string sceneName() const override { return name_; }
    std::string name_;
};

std::shared_ptr<NamedScene> makeScene(const std::string& name) {
    auto s = std::make_shared<NamedScene>(name);
    s->init();
    return s;
}

SceneRunner& runner() { return SceneRunner::instance(); }

}  // namespace

TEST(SceneRunner, ReplacingAtOnceTakesEffectInTheNextFrameAndDestroysTheOldScene) {
    enginetest::showFreshScene();
    auto first = makeScene("first");
    runner().replaceScene(first);
    frames(1);
    std::weak_ptr<Scene> old = first;
    // With the test's own reference gone, the weak pointer tells when the runner lets the scene
    // go.
    first.reset();
    // A scene replacing itself from its own timer.
    old.lock()->scheduleOnce([](float) { runner().replaceScene(makeScene("second")); }, 0, "go");
    // This one frame both fires the timer, whose delay is 0, and applies the change it asks for.
    frames(1);
    EXPECT_EQ(runner().runningScene()->sceneName(), "second");
    EXPECT_TRUE(old.expired());
    EXPECT_FALSE(runner().inTransition());
}

TEST(SceneRunner, SlideShowsBothScenesTicksBothIgnoresTouchesAndDropsTheOldAtTheEnd) {
    enginetest::showFreshScene();
    auto from = makeScene("from");
    runner().replaceScene(from);
    frames(1);
    int fromTicks = 0, toTicks = 0, touches = 0;
    from->schedule([&](float) { ++fromTicks; }, 0, "t");
    auto to = makeScene("to");
    to->schedule([&](float) { ++toTicks; }, 0, "t");
    auto listener = std::make_shared<TouchListener>();
    // Counts a touch but declines it, so the count shows only whether touches reach this scene.
    listener->onTouchBegan = [&](Touch&) { return ++touches, false; };
    to->touchDispatch().addListener(listener, -1);
    std::weak_ptr<Scene> old = from;
    from.reset();

    runner().replaceScene(to, Slide::FromRight, 0.5f);
    EXPECT_EQ(runner().runningScene()->sceneName(), "from");  // applied between frames
    frames(1);
    EXPECT_TRUE(runner().inTransition());
    // The incoming scene counts as the running one from the start of the slide.
    EXPECT_EQ(runner().runningScene(), to.get());
    frames(15);
    auto shown = runner().shownScenes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].offsetX, 0);
    // 15 of the slide's 30 frames have passed, so half of the 480 width is left: 480 * (1 - 15 /
    // 30) = 240.
    EXPECT_NEAR(shown[1].offsetX, 240, 0.5);
    enginetest::tap({100, 100});  // its frame is the slide's 17th
    EXPECT_EQ(touches, 0);
    frames(13);
    EXPECT_TRUE(runner().inTransition());
    EXPECT_FALSE(old.expired());
    frames(1);  // 30 frames, 0.5 s, after the frame that began the slide
    EXPECT_FALSE(runner().inTransition());
    EXPECT_TRUE(old.expired());
    // The old scene also ticked in the frame that began the slide: 1 + 15 + 1 + 13 + 1 = 31. The
    // new one ticked only in the 30 after it.
    EXPECT_EQ(fromTicks, 31);
    EXPECT_EQ(toTicks, 30);
    enginetest::tap({100, 100});
    EXPECT_EQ(touches, 1);
}

TEST(SceneRunner, SlideFromTheLeftComesInFromTheLeftEdge) {
    enginetest::showFreshScene();
    runner().replaceScene(makeScene("back"), Slide::FromLeft, 0.5f);
    frames(1);
    // The frame that begins the slide does not advance it, so the offset is still the full width.
    EXPECT_NEAR(runner().shownScenes()[1].offsetX, -480, 0.5);
    // Finishes the slide, so that the next test does not start in the middle of it.
    frames(30);
}

TEST(SceneRunner, AStoppedLoopRunsNoFrames) {
    auto scene = enginetest::showFreshScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "t");
    runner().stopLoop();
    frames(10);
    runner().startLoop();
    frames(1);
    EXPECT_EQ(ticks, 1);
}

TEST(SceneRunner, MessageBoxTakesTouchesQueuesAndRecordsItsEvent) {
    auto scene = enginetest::showFreshScene();
    int touches = 0;
    auto listener = std::make_shared<TouchListener>();
    listener->onTouchBegan = [&](Touch&) { return ++touches, false; };
    scene->touchDispatch().addListener(listener, -1);
    events().setRecording(true);
    // Empties the record, so that the comparison at the end sees only this test's two messages.
    events().take();

    showMessageBox("NO WAY BLACK!", "Alert");
    showMessageBox("last question", "alert");
    const MessageBoxView* box = currentMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "Alert");
    EXPECT_FLOAT_EQ(box->panel.x + box->panel.width / 2, 240);
    EXPECT_FLOAT_EQ(box->panel.y + box->panel.height / 2, 475);
    EXPECT_GE(box->okButton.y, box->panel.y);
    EXPECT_LE(box->okButton.maxY(), box->panel.maxY());

    enginetest::tap({20, 20});  // off the button: dropped
    EXPECT_EQ(currentMessageBox()->text, "NO WAY BLACK!");
    // Copied before the tap, because the tap dismisses the box the rectangle belongs to.
    Rect ok = currentMessageBox()->okButton;
    enginetest::tap({ok.x + ok.width / 2, ok.y + ok.height / 2});
    EXPECT_EQ(currentMessageBox()->text, "last question");
    dismissMessageBox();
    EXPECT_EQ(currentMessageBox(), nullptr);
    EXPECT_EQ(touches, 0);
    enginetest::tap({20, 20});
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(events().take(),
              (std::vector<std::string>{"message Alert|NO WAY BLACK!", "message alert|last question"}));
    events().setRecording(false);
}
