// Menus: select on begin, activate on an end over the item, cancel otherwise; declining when
// disabled or hidden; and a derived menu that changes how a touch ends and lets the touch through.
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using enginetest::touch;

namespace {

MenuItem* button(int tag, Vec2 at, int* presses) {
    auto image = enginetest::fixtureImage(100, 50);
    auto* item = MenuItem::create(Sprite::create(image), Sprite::create(image), [presses](Node*) { ++*presses; });
    item->setTag(tag);
    item->setPosition(at);
    return item;
}

// Like the browser's scrolling menu: it lets touches through, and an end farther than 30 points
// on either axis from the start cancels instead of activating.
class DragTolerantMenu : public Menu {
public:
    bool initWithArray(const std::vector<MenuItem*>& items) override {
        if (!Menu::initWithArray(items)) return false;
        auto listener = std::make_shared<TouchListener>();  // replaces the swallowing one
        listener->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
        listener->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
        listener->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
        listener->onTouchCancelled = [this](Touch& t) { Menu::onTouchCancelled(t); };
        attachListener(std::move(listener));
        return true;
    }
    bool onTouchBegan(Touch& t) override {
        start_ = t.location;
        return Menu::onTouchBegan(t);
    }
    void onTouchEnded(Touch& t) override {
        Vec2 d = t.location - start_;
        if (std::abs(d.x) > 30 || std::abs(d.y) > 30)
            Menu::onTouchCancelled(t);
        else
            Menu::onTouchEnded(t);
    }

private:
    Vec2 start_;
};

}  // namespace

TEST(Menu, SelectsOnBeginActivatesOnEndAndLetsGoWhenTheTouchLeaves) {
    auto scene = enginetest::showFreshScene();
    int presses = 0;
    MenuItem* item = button(5, {240, 400}, &presses);
    Menu* menu = Menu::createWithArray({item});
    menu->setPosition(0, 0);
    scene->addChild(menu);

    touch(TouchPhase::Began, {250, 410});
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->normalImage()->isVisible());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    touch(TouchPhase::Ended, {250, 410});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(presses, 1);

    touch(TouchPhase::Began, {240, 400});
    touch(TouchPhase::Moved, {400, 800});  // off the item: unselected
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, {400, 800});
    touch(TouchPhase::Began, {240, 400});
    touch(TouchPhase::Cancelled, {240, 400});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(menu->selectedItem(), nullptr);
}

TEST(Menu, ItemsArePlacedFromTheMenuOriginAndHitByTheirOwnRectangle) {
    auto scene = enginetest::showFreshScene();
    int presses = 0;
    Menu* menu = Menu::createWithArray({button(1, {100, 100}, &presses)});
    scene->addChild(menu);  // left at the window centre: items are relative to it
    EXPECT_EQ(menu->getPosition(), (Vec2{240, 475}));
    enginetest::tap({340, 575});
    EXPECT_EQ(presses, 1);
    enginetest::tap({100, 100});
    EXPECT_EQ(presses, 1);
    // Edges count; one point beyond does not (the item is 100 x 50 around its centre).
    enginetest::tap({290, 600});
    enginetest::tap({391, 575});
    EXPECT_EQ(presses, 2);
}

TEST(Menu, DeclinesWhenDisabledHiddenUnderAHiddenParentOrOverADisabledItem) {
    enum What { MenuDisabled, MenuHidden, ParentHidden, ItemDisabled };
    for (What what : {MenuDisabled, MenuHidden, ParentHidden, ItemDisabled}) {
        auto scene = enginetest::showFreshScene();
        int presses = 0, below = 0;
        MenuItem* item = button(1, {240, 400}, &presses);
        Menu* menu = Menu::createWithArray({item});
        menu->setPosition(0, 0);
        auto* parent = new Node;
        parent->addChild(menu);
        scene->addChild(parent);
        auto fallback = std::make_shared<TouchListener>();
        fallback->onTouchBegan = [&](Touch&) { return ++below, false; };
        scene->touchDispatch().addListener(fallback, 10);
        if (what == MenuDisabled) menu->setEnabled(false);
        if (what == MenuHidden) menu->setVisible(false);
        if (what == ParentHidden) parent->setVisible(false);
        if (what == ItemDisabled) item->setEnabled(false);
        enginetest::tap({240, 400});
        EXPECT_EQ(presses, 0) << what;
        EXPECT_EQ(below, 1) << what;  // declined, so not swallowed
    }
}

TEST(Menu, TheBaseMenuSwallowsTheTouchItTakes) {
    auto scene = enginetest::showFreshScene();
    int presses = 0, below = 0;
    Menu* menu = Menu::createWithArray({button(1, {240, 400}, &presses)});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    auto fallback = std::make_shared<TouchListener>();
    fallback->onTouchBegan = [&](Touch&) { return ++below, false; };
    scene->touchDispatch().addListener(fallback, 10);
    enginetest::tap({240, 400});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(below, 0);
}

TEST(Menu, DerivedMenuDecidesHowATouchEnds) {
    struct Case {
        Vec2 end;
        int presses;
    } cases[] = {
        {{270, 400}, 1},  // 30 points away on x: still a tap
        {{265, 425}, 1},  // 25 on each axis: per axis, not by distance
        {{240, 430.5f}, 0},  // beyond 30 on y
        {{209.5f, 400}, 0},  // beyond 30 on x
    };
    for (const Case& c : cases) {
        auto scene = enginetest::showFreshScene();
        int presses = 0;
        auto* menu = new DragTolerantMenu;
        menu->initWithArray({button(1, {240, 400}, &presses)});
        menu->setPosition(0, 0);
        scene->addChild(menu);
        touch(TouchPhase::Began, {240, 400});
        touch(TouchPhase::Moved, {240, 500});  // wanders off and comes back
        touch(TouchPhase::Moved, c.end);
        touch(TouchPhase::Ended, c.end);
        EXPECT_EQ(presses, c.presses) << c.end.x << "," << c.end.y;
    }
}

TEST(Menu, ANonSwallowingMenuLetsTheScrollViewBelowScroll) {
    auto scene = enginetest::showFreshScene();
    auto* view = ScrollView::create();
    view->setContentSize({480, 500});
    view->setInnerContainerSize({480, 1000});
    view->setTouchEnabled(true);
    scene->addChild(view);
    int presses = 0;
    auto* menu = new DragTolerantMenu;
    menu->initWithArray({button(1, {240, 400}, &presses)});
    menu->setPosition(0, 0);
    view->addChild(menu);
    touch(TouchPhase::Began, {240, 400});
    touch(TouchPhase::Moved, {240, 480}, {240, 400});
    touch(TouchPhase::Ended, {240, 480});
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPosition().y, -500 + 80);
}

TEST(Menu, AButtonScrolledOutOfItsViewCannotBePressed) {
    auto scene = enginetest::showFreshScene();
    auto* view = ScrollView::create();
    view->setContentSize({480, 300});
    view->setPosition(0, 200);
    view->setInnerContainerSize({480, 900});
    scene->addChild(view);
    int presses = 0;
    Menu* menu = Menu::createWithArray({button(1, {240, 300}, &presses)});
    menu->setPosition(0, 0);
    view->addChild(menu);
    // The container shows its top: the button stands at y = 200 - 600 + 300 = -100, below the frame.
    enginetest::tap({240, -100});
    EXPECT_EQ(presses, 0);
    view->jumpToPercentVertical(100);  // now at y = 500, on the frame's top edge
    enginetest::tap({240, 500});
    EXPECT_EQ(presses, 1);
}
