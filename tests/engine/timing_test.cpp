// Actions and timers on the frame clock: steps land in the frame their time is up, leftover time
// runs on within a sequence, and everything stops with its node or outside a shown scene.
#include "engine/action.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using enginetest::frames;

TEST(Timing, MoveThenCallRunsTheCallInTheFrameTheMoveEnds) {
    auto scene = enginetest::showFreshScene();
    auto* marker = new Node;
    marker->setPosition(-50, 600);
    scene->addChild(marker);
    int calledInFrame = 0, frame = 0;
    marker->runAction(sequence(moveTo(0.2f, {100, 100}), callFunc([&] { calledInFrame = frame; })));
    for (frame = 1; frame <= 20 && !calledInFrame; ++frame) {
        enginetest::frames(1);
        if (frame == 6) {
            EXPECT_NEAR(marker->getPosition().x, 25, 0.01);
            EXPECT_NEAR(marker->getPosition().y, 350, 0.01);
        }
    }
    EXPECT_EQ(calledInFrame, 12);
    EXPECT_EQ(marker->getPosition(), (Vec2{100, 100}));
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);
}

TEST(Timing, SequenceCarriesLeftoverTimeAcrossSteps) {
    // The result panel's run: 0.01 + 0.2 + 1.5 + 0.2 s, then a call: 1.91 s, so frame 115.
    auto scene = enginetest::showFreshScene();
    auto* panel = new Node;
    scene->addChild(panel);
    int framesRun = 0;
    bool called = false;
    panel->runAction(sequence(moveTo(0.01f, {-260, 475}), moveTo(0.2f, {240, 475}), moveTo(1.5f, {240, 475}),
                              moveTo(0.2f, {740, 475}), callFunc([&] { called = true; })));
    while (!called && framesRun < 200) {
        frames(1);
        ++framesRun;
    }
    EXPECT_EQ(framesRun, 115);
}

TEST(Timing, OneShotTimersFireInTheFrameTheirDelayHasPassed) {
    struct Case {
        float delay;
        int frame;
    } cases[] = {{0.7f, 42}, {0.6f, 36}, {0.1f, 6}, {0.01f, 1}, {0, 1}};
    for (const Case& c : cases) {
        auto scene = enginetest::showFreshScene();
        int fired = 0, frame = 0;
        scene->scheduleOnce([&](float) { fired = frame; }, c.delay, "hand_over");
        for (frame = 1; frame <= 60; ++frame) frames(1);
        EXPECT_EQ(fired, c.frame) << c.delay;
        EXPECT_FALSE(scene->isScheduled("hand_over"));
    }
}

TEST(Timing, SchedulingTheSameKeyReplacesAndRepeatingTimersKeepTheirRhythm) {
    auto scene = enginetest::showFreshScene();
    int first = 0, second = 0, ticks = 0;
    scene->scheduleOnce([&](float) { ++first; }, 0.1f, "once");
    scene->scheduleOnce([&](float) { ++second; }, 0.2f, "once");
    scene->schedule([&](float) { ++ticks; }, 0.25f, "tick");
    frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ticks, 4);
    scene->unschedule("tick");
    frames(60);
    EXPECT_EQ(ticks, 4);
}

TEST(Timing, StepsStartedDuringAFrameCountFromTheNextFrame) {
    auto scene = enginetest::showFreshScene();
    int fired = 0, frame = 0;
    // Frame 1's action schedules 0.1 s: six frames after frame 1.
    scene->runAction(callFunc([&] { scene->scheduleOnce([&](float) { fired = frame; }, 0.1f, "later"); }));
    for (frame = 1; frame <= 20; ++frame) frames(1);
    EXPECT_EQ(fired, 7);
}

TEST(Timing, NothingRunsOutsideAShownSceneAndEverythingDiesWithItsNode) {
    auto scene = enginetest::showFreshScene();
    auto* loose = new Node;  // in no scene
    int looseCalls = 0;
    loose->runAction(callFunc([&] { ++looseCalls; }));
    frames(5);
    EXPECT_EQ(looseCalls, 0);
    scene->addChild(loose);
    frames(1);
    EXPECT_EQ(looseCalls, 1);

    auto* doomed = new Node;
    scene->addChild(doomed);
    int doomedCalls = 0;
    doomed->scheduleOnce([&](float) { ++doomedCalls; }, 0.05f, "t");
    doomed->runAction(sequence(moveTo(0.05f, {1, 1}), callFunc([&] { ++doomedCalls; })));
    doomed->removeFromParent();
    frames(10);
    EXPECT_EQ(doomedCalls, 0);
}

TEST(Timing, ANodeMayRemoveItselfAndStopItsActionsFromItsOwnCallback) {
    auto scene = enginetest::showFreshScene();
    auto* self = new Node;
    scene->addChild(self);
    int after = 0;
    self->runAction(sequence(callFunc([&] { self->removeFromParent(); }), callFunc([&] { ++after; })));
    auto* stopper = new Node;
    scene->addChild(stopper);
    stopper->runAction(sequence(callFunc([&] { stopper->stopAllActions(); }), callFunc([&] { ++after; })));
    stopper->runAction(callFunc([&] { ++after; }));  // stopped too, by the first one
    frames(3);
    // The self-removing node finishes the frame it was removed in, then dies with its actions.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(scene->getChildren().size() == 1u && scene->getChildren()[0] == stopper);
}

// A loop sleeps while secondsToNextFrame is above 0 and draws only after takeRedraw: a scene at
// rest must need neither, a timer must wake the loop on time, and moving things must keep it busy.
TEST(Timing, AtRestNoFrameIsNeededAndNothingIsRedrawnUntilATimerIsDueOrSomethingMoves) {
    auto& runner = SceneRunner::instance();
    auto scene = enginetest::showFreshScene();
    frames(2);
    runner.takeRedraw();
    frames(3);
    EXPECT_TRUE(std::isinf(runner.secondsToNextFrame()));
    EXPECT_FALSE(runner.takeRedraw());

    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    frames(1);
    EXPECT_NEAR(runner.secondsToNextFrame(), 0.5 - 1.0 / 60, 1e-3);
    runner.takeRedraw();
    frames(1);
    EXPECT_FALSE(runner.takeRedraw()) << "a timer counting down changes nothing on show";
    runner.frame(static_cast<float>(runner.secondsToNextFrame()));  // a loop that slept until it was due
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(runner.takeRedraw());
    EXPECT_TRUE(std::isinf(runner.secondsToNextFrame()));

    auto* marker = new Node;
    scene->addChild(marker);
    marker->runAction(moveTo(0.1f, {10, 10}));
    EXPECT_EQ(runner.secondsToNextFrame(), 0);
    frames(1);
    EXPECT_TRUE(runner.takeRedraw());
    frames(10);
    runner.takeRedraw();
    EXPECT_TRUE(std::isinf(runner.secondsToNextFrame()));

    auto next = std::make_shared<Scene>();
    next->init();
    runner.replaceScene(next, Slide::FromRight, 0.2f);
    EXPECT_EQ(runner.secondsToNextFrame(), 0);
    frames(1);
    EXPECT_TRUE(runner.takeRedraw());
    frames(20);
    runner.takeRedraw();
    EXPECT_TRUE(std::isinf(runner.secondsToNextFrame()));

    enginetest::touch(TouchPhase::Began, {5, 5});
    EXPECT_TRUE(runner.takeRedraw()) << "a handled touch may change anything";
    enginetest::touch(TouchPhase::Ended, {5, 5});
}
