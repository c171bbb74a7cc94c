// Touch delivery: claims, swallowing, the order of listeners, and the scene's switch.
#include "engine/touch.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A listener that writes what it hears into a shared journal.
struct Recorder {
    std::string journal;

    std::shared_ptr<TouchListener> single(const std::string& name, bool claims, bool swallows) {
        auto l = std::make_shared<TouchListener>();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch&) {
            journal += name + ".began ";
            return claims;
        };
        l->onTouchMoved = [this, name](Touch&) { journal += name + ".moved "; };
        l->onTouchEnded = [this, name](Touch&) { journal += name + ".ended "; };
        l->onTouchCancelled = [this, name](Touch&) { journal += name + ".cancelled "; };
        return l;
    }
    std::shared_ptr<MultiTouchListener> multi(const std::string& name) {
        auto l = std::make_shared<MultiTouchListener>();
        l->onTouchesBegan = [this, name](const std::vector<Touch*>& t) {
            journal += name + ".began" + std::to_string(t.size()) + " ";
        };
        l->onTouchesEnded = [this, name](const std::vector<Touch*>& t) {
            journal += name + ".ended" + std::to_string(t.size()) + " ";
        };
        return l;
    }
};

void send(TouchPhase phase) { enginetest::touch(phase, {10, 10}); }

}  // namespace

TEST(Touch, OrderIsNegativeFixedThenNodesDrawnLastFirstThenPositiveFixedThenAllAtOnce) {
    auto scene = enginetest::showFreshScene();
    Recorder r;
    auto* below = new Node;
    auto* above = new Node;
    above->setGlobalZOrder(5);
    scene->addChild(above);
    scene->addChild(below);
    auto& d = scene->touchDispatch();
    d.addListener(r.multi("multi"), 1);
    d.addListener(r.single("fixed2", false, false), 2);
    d.addListener(r.single("below", false, false), below);
    d.addListener(r.single("fixed-1", false, false), -1);
    d.addListener(r.single("above", false, false), above);
    d.addListener(r.single("fixed-3", false, false), -3);
    send(TouchPhase::Began);
    EXPECT_EQ(r.journal, "fixed-3.began fixed-1.began above.began below.began fixed2.began multi.began1 ");
}

TEST(Touch, ClaimsGetTheRestOfTheTouchAndSwallowingHidesItFromLaterListeners) {
    struct Case {
        bool claims, swallows;
        const char* journal;
    } cases[] = {
        {false, false, "first.began second.began multi.began1 multi.ended1 "},
        {true, false, "first.began second.began multi.began1 first.ended multi.ended1 "},
        {true, true, "first.began first.ended "},
        {false, true, "first.began second.began multi.began1 multi.ended1 "},  // no claim, no swallow
    };
    for (const Case& c : cases) {
        auto scene = enginetest::showFreshScene();
        Recorder r;
        auto& d = scene->touchDispatch();
        d.addListener(r.single("first", c.claims, c.swallows), -2);
        d.addListener(r.single("second", false, false), -1);
        d.addListener(r.multi("multi"), 1);
        send(TouchPhase::Began);
        send(TouchPhase::Ended);
        EXPECT_EQ(r.journal, c.journal) << c.claims << c.swallows;
    }
}

TEST(Touch, SwitchedOffDispatchDropsEventsAndEndsEarlierClaims) {
    auto scene = enginetest::showFreshScene();
    Recorder r;
    auto& d = scene->touchDispatch();
    d.addListener(r.single("menu", true, true), -1);
    send(TouchPhase::Began);
    d.setEnabled(false);
    send(TouchPhase::Moved);
    d.setEnabled(true);
    send(TouchPhase::Ended);  // claimed before the switch-off: no longer heard
    EXPECT_EQ(r.journal, "menu.began ");
}

TEST(Touch, NodeListenersHearOnlyWhileTheirNodeIsInTheSceneAndDieWithIt) {
    auto scene = enginetest::showFreshScene();
    Recorder r;
    auto* owner = new Node;
    auto listener = r.single("owned", true, false);
    scene->touchDispatch().addListener(listener, owner);  // before the node is in the scene
    send(TouchPhase::Began);
    send(TouchPhase::Ended);
    scene->addChild(owner);
    send(TouchPhase::Began);
    owner->removeFromParent();
    send(TouchPhase::Ended);  // the owner left: its claim is not served
    enginetest::frames(1);  // the owner is destroyed
    EXPECT_EQ(listener.use_count(), 1);
    EXPECT_EQ(r.journal, "owned.began ");
}

TEST(Touch, HandlersMayRemoveListenersAndSwitchTheDispatchOffMidEvent) {
    auto scene = enginetest::showFreshScene();
    Recorder r;
    auto& d = scene->touchDispatch();
    auto second = r.single("second", false, false);
    auto first = std::make_shared<TouchListener>();
    first->onTouchBegan = [&](Touch&) {
        r.journal += "first.began ";
        d.removeListener(second);
        return false;
    };
    auto off = std::make_shared<TouchListener>();
    off->onTouchBegan = [&](Touch&) {
        r.journal += "off.began ";
        d.setEnabled(false);
        return false;
    };
    d.addListener(first, -3);
    d.addListener(second, -2);
    d.addListener(off, -1);
    d.addListener(r.multi("multi"), 1);
    send(TouchPhase::Began);
    EXPECT_EQ(r.journal, "first.began off.began ");
}
