// The scrolling menu: the per-axis tap rule, touches passed on to the scroll view below, and the
// constructors.
#include "browser/scroll_menu.h"

#include "engine/resources.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;
// Sends raw touches to a ScrollMenu and counts how often its item is pressed. The item sits at
// this point and the menu at the origin, so the same coordinates serve as the item's position and
// as the start of each touch. A gesture runs from the engine through the menu to the item's
// callback, which raises the fixture's counter. One test puts the menu inside a scroll view, to
// see that a drag goes on to the view.
constexpr engine::Vec2 kCentre{240, 400};

// The callback keeps the pointer, so the counter must outlive the item.
engine::MenuItem* item(int* presses) {
    auto* i =
        engine::MenuItem::create(engine::Sprite::create("cancel_btn.png"), engine::Sprite::create("cancel_btn.png"),
                                 [presses](engine::Node*) { ++*presses; });
    i->setPosition(kCentre);
    return i;
}

// A menu at the origin holding one item centred on kCentre.
ScrollMenu* menuOf(int* presses) {
    // At the origin the menu adds no offset, so the item's own position is also where it lies in
    // the scene.
    ScrollMenu* menu = ScrollMenu::createWithItem(item(presses));
    menu->setPosition(0, 0);
    return menu;
}

class ScrollMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The items load their pictures when they are created, so the asset root has to be set
        // first.
        engine::setAssetRoot(PELLANDO_ASSET_DIR);
        scene = enginetest::showFreshScene();
        menu = menuOf(&presses);
        scene->addChild(menu);
        enginetest::frames(1);
    }

    // A touch down at the centre, moved through `path` and released at its last point.
    void gesture(const std::vector<engine::Vec2>& path) {
        // Steps are offsets from the centre, not from one another, while previous holds the last
        // absolute point. An empty path would release at the centre.
        engine::Vec2 previous = kCentre;
        enginetest::touch(TouchPhase::Began, kCentre);
        for (const engine::Vec2 step : path) {
            enginetest::touch(TouchPhase::Moved, kCentre + step, previous);
            previous = kCentre + step;
        }
        enginetest::touch(TouchPhase::Ended, previous, previous);
        enginetest::frames(1);
    }

    std::shared_ptr<engine::Scene> scene;
    // Not owned: the scene or a scroll view holds the menu, and the drag test points this at a new
    // one.
    ScrollMenu* menu = nullptr;
    int presses = 0;
};

// The limit itself still presses: 30 does, 30.5 does not. The end at 25, 25 is about 35 points
// away in a straight line and presses too, so each axis is judged by itself.
TEST_F(ScrollMenuTest, PressesOnlyWhenTheEndIsWithinThirtyPointsOnEachAxis) {
    // The item is 100 x 100, so every end point below lies on it: only the distance decides.
    const struct {
        engine::Vec2 end;
        bool presses;
    } cases[] = {
        {{0, 0}, true},      {{30, 0}, true},      {{-30, 0}, true},    {{0, 30}, true},
        {{0, -30}, true},    {{25, 25}, true},     {{30.5f, 0}, false}, {{-30.5f, 0}, false},
        {{0, 30.5f}, false}, {{0, -30.5f}, false}, {{31, 31}, false},
    };
    for (const auto& c : cases) {
        // One menu serves all cases, so the count starts afresh for each.
        presses = 0;
        gesture({c.end});
        EXPECT_EQ(presses, c.presses ? 1 : 0) << c.end.x << "," << c.end.y;
        // The end point is kept whether or not the item was pressed.
        EXPECT_EQ(menu->touch_end, kCentre + c.end);
    }
}

TEST_F(ScrollMenuTest, OnlyTheEndPointCountsNotThePath) {
    gesture({{100, 0}, {100, 100}, {10, 5}});
    EXPECT_EQ(presses, 1);
    gesture({{5, 0}, {0, 5}, {0, 60}});
    // Still the 1 of the first gesture: the second ends 60 points up and adds nothing.
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollMenuTest, ADragFromAButtonScrollsTheViewBelowInsteadOfPressing) {
    // The menu from the set-up lies on the same spot and would compete for the touch.
    menu->removeFromParent();
    auto* view = engine::ScrollView::create();
    view->setContentSize({480, 800});
    // 2000 points of content in an 800 point view leave room for the drag.
    view->setInnerContainerSize({480, 2000});
    view->setTouchEnabled(true);
    scene->addChild(view);
    menu = menuOf(&presses);
    view->addChild(menu);
    const float before = view->getInnerContainer()->getPosition().y;
    enginetest::frames(1);

    engine::Vec2 previous = kCentre;
    enginetest::touch(TouchPhase::Began, kCentre);
    for (int step = 1; step <= 10; ++step) {
        const engine::Vec2 at{kCentre.x, kCentre.y + 10.0f * static_cast<float>(step)};
        // Nine moves of 10 points scroll the view by 90; the tenth step is the release, whose
        // distance adds nothing to the scroll but, at 100 points, rules out a press.
        enginetest::touch(step == 10 ? TouchPhase::Ended : TouchPhase::Moved, at, previous);
        previous = at;
    }
    EXPECT_EQ(presses, 0);
    EXPECT_NEAR(view->getInnerContainer()->getPosition().y - before, 90, 0.01);
}

TEST_F(ScrollMenuTest, ADisabledMenuDeclinesTouches) {
    menu->setEnabled(false);
    // Without the switch this tap at the centre would press the item.
    gesture({{0, 0}});
    EXPECT_EQ(presses, 0);
}

TEST_F(ScrollMenuTest, ConstructorsHoldTheirItemsInOrder) {
    int unused = 0;
    engine::MenuItem* a = item(&unused);
    engine::MenuItem* b = item(&unused);
    engine::MenuItem* c = item(&unused);
    // The null pointer ends the list of items.
    ScrollMenu* listed = ScrollMenu::create(a, b, c, nullptr);
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->getChildren().size(), 3u);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(listed->getChildren()[n]->getLocalZOrder(), n);
    EXPECT_EQ(listed->getChildren()[2], c);
    // The menu was never put into a scene, so the test deletes it.
    delete listed;

    // No items still gives a working menu, enabled and as large as the visible area.
    ScrollMenu* empty = ScrollMenu::createWithArray({});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getChildren().empty());
    EXPECT_TRUE(empty->isEnabled());
    EXPECT_EQ(empty->getContentSize(), engine::SceneRunner::instance().visibleSize());
    delete empty;
}

}  // namespace
