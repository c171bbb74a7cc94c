// The scroll view: percentages, timed scrolls, drags with and without bounce, and children
// going into the inner container.
#include "engine/scroll_view.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::touch;

namespace {

// Checks the scroll view mostly through one number, the height at which its inner container
// stands. listView builds a 480 x 600 view at y = 100 and containerY reads that number: with 1600
// of content it runs from 600 - 1600 = -1000, showing the top, up to 0, showing the bottom. The
// tests move the container by percentage, timed scroll, drag or wheel and compare where it ends.
ScrollView* listView(Scene& scene, float innerHeight) {
    auto* view = ScrollView::create();
    view->setContentSize({480, 600});
    view->setPosition(0, 100);
    view->setInnerContainerSize({480, innerHeight});
    view->setTouchEnabled(true);
    scene.addChild(view);
    return view;
}

float containerY(const ScrollView* v) { return v->getInnerContainer()->getPosition().y; }

}  // namespace

TEST(ScrollView, PercentagesPlaceTheContainerBetweenTopAndBottom) {
    auto scene = enginetest::showFreshScene();
    ScrollView* view = listView(*scene, 1600);
    EXPECT_FLOAT_EQ(containerY(view), -1000);  // a new container shows its top
    // y = -1000 * (1 - percent / 100), so 25 gives -750 and 95 gives -50. Percentages outside 0 to
    // 100 land on the nearer end.
    struct Case {
        float percent, y;
    } cases[] = {{0, -1000}, {100, 0}, {25, -750}, {95, -50}, {-20, -1000}, {130, 0}};
    for (const Case& c : cases) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(containerY(view), c.y) << c.percent;
    }
    view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(view->percentVertical(), 25);
}

TEST(ScrollView, AContainerSmallerThanTheFrameIsTheFrame) {
    auto scene = enginetest::showFreshScene();
    ScrollView* view = listView(*scene, 100);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getContentSize().height, 600);
    // A container as high as the frame has both ends at 600 - 600 = 0, so the percentage makes no
    // difference.
    view->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(containerY(view), 0);
}

TEST(ScrollView, TimedScrollArrivesInTheFrameItsTimeIsUp) {
    auto scene = enginetest::showFreshScene();
    ScrollView* view = listView(*scene, 1600);
    view->scrollToBottom(0.5f, false);
    enginetest::frames(15);
    EXPECT_NEAR(containerY(view), -500, 1);  // linear: half way after half the time
    // 0.5 s is 30 frames: after 15 + 14 = 29 the scroll is just short of the end, and the next
    // frame must land on it exactly.
    enginetest::frames(14);
    EXPECT_LT(containerY(view), 0);
    enginetest::frames(1);
    EXPECT_FLOAT_EQ(containerY(view), 0);
    view->scrollToTop(0.5f, true);
    enginetest::frames(30);
    EXPECT_FLOAT_EQ(containerY(view), -1000);
}

TEST(ScrollView, DragMovesTheContainerWithinItsEndsWithoutBounce) {
    auto scene = enginetest::showFreshScene();
    ScrollView* view = listView(*scene, 1600);
    touch(TouchPhase::Began, {240, 300});
    touch(TouchPhase::Moved, {240, 500}, {240, 300});
    EXPECT_FLOAT_EQ(containerY(view), -800);
    touch(TouchPhase::Moved, {240, 900}, {240, 500});  // leaves the frame: the drag goes on
    // The container stood at -800 + 400 = -400; another 1000 would take it to 600, so it is held
    // at 0.
    touch(TouchPhase::Moved, {240, 1900}, {240, 900});
    EXPECT_FLOAT_EQ(containerY(view), 0);
    touch(TouchPhase::Ended, {240, 1900});
}

TEST(ScrollView, BounceFollowsPastTheEndAndSpringsBack) {
    auto scene = enginetest::showFreshScene();
    ScrollView* view = listView(*scene, 1600);
    view->setBounceEnabled(true);
    touch(TouchPhase::Began, {240, 300});
    touch(TouchPhase::Moved, {240, 200}, {240, 300});
    // The finger went 100 down from the top position. Following it fully would give -1100, so past
    // the end the container moves by only part of the drag.
    EXPECT_GT(containerY(view), -1100);
    EXPECT_LT(containerY(view), -1000);
    touch(TouchPhase::Ended, {240, 200});
    enginetest::frames(30);
    EXPECT_FLOAT_EQ(containerY(view), -1000);
}

TEST(ScrollView, IgnoresTouchesOutsideItsFrameOrWhenOff) {
    auto scene = enginetest::showFreshScene();
    ScrollView* view = listView(*scene, 1600);
    // An accepted drag would raise the container by 100 to -900, so finding it still at -1000
    // after three drags means that none was taken.
    auto drag = [&](Vec2 from) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, from + Vec2{0, 100}, from);
        touch(TouchPhase::Ended, from + Vec2{0, 100});
    };
    drag({240, 50});  // below the frame
    view->setEnabled(false);
    drag({240, 300});
    view->setEnabled(true);
    // The view is enabled again first, so that this drag tests the touch switch alone.
    view->setTouchEnabled(false);
    drag({240, 300});
    EXPECT_FLOAT_EQ(containerY(view), -1000);
}

TEST(ScrollView, ChildrenLiveInTheInnerContainer) {
    auto scene = enginetest::showFreshScene();
    ScrollView* view = listView(*scene, 1600);
    auto* item = new Node;
    view->addChild(item, 3, 42);
    EXPECT_EQ(item->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByTag(42), item);
    view->removeAllChildren();
    EXPECT_TRUE(view->getInnerContainer()->getChildren().empty());
    // The inner container itself survives the removal as the view's one direct child.
    EXPECT_EQ(view->getChildren().size(), 1u);
}

TEST(ScrollView, TheWheelMovesTheTopMostViewUnderThePointerWithinItsEnds) {
    auto scene = enginetest::showFreshScene();
    ScrollView* list = listView(*scene, 1600);
    // A smaller view drawn above the list, like a dialog's.
    auto* picker = ScrollView::create();
    picker->setContentSize({200, 200});
    picker->setPosition(100, 300);
    picker->setInnerContainerSize({200, 500});
    picker->setTouchEnabled(true);
    scene->addChild(picker, 5);

    // The picker covers x 100 to 300 and y 300 to 500, so this point lies in both views and the
    // drawing order decides.
    EXPECT_EQ(scrollViewAt(*scene, {200, 400}), picker);
    EXPECT_EQ(scrollViewAt(*scene, {50, 400}), list) << "outside the picker";
    EXPECT_EQ(scrollViewAt(*scene, {50, 50}), nullptr) << "outside both";
    picker->setEnabled(false);
    EXPECT_EQ(scrollViewAt(*scene, {200, 400}), list) << "a disabled view lets the wheel through";
    list->setEnabled(false);
    EXPECT_EQ(scrollViewAt(*scene, {200, 400}), nullptr);
    // Touch goes off before the list is enabled again, leaving the touch switch as the only reason
    // to pass it over.
    list->setTouchEnabled(false);
    list->setEnabled(true);
    EXPECT_EQ(scrollViewAt(*scene, {50, 400}), nullptr) << "a view that no drag moves";

    // scrollBy moves the list although its touch is still off. A positive amount goes towards the
    // bottom: -1000 + 300 = -700, and then -700 - 500 = -1200 is held at -1000.
    list->scrollBy(300);
    EXPECT_FLOAT_EQ(containerY(list), -700);
    list->scrollBy(-500);
    EXPECT_FLOAT_EQ(containerY(list), -1000) << "stops at the top";
    list->scrollBy(5000);
    EXPECT_FLOAT_EQ(containerY(list), 0) << "stops at the bottom";
}
