// The node tree: placement by anchor, scale and ignore-anchor, conversions, opacity cascade,
// and ownership of removed nodes.
#include "engine/node.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Node, PlacementByAnchorScaleAndIgnoreAnchor) {
    struct Case {
        Vec2 anchor;
        bool ignoreAnchor;
        float scale;
        Rect box;  // in the parent's space, for a 100 x 40 node at (200, 300)
    } cases[] = {
        {{0, 0}, false, 1, {200, 300, 100, 40}},
        {{0.5f, 0.5f}, false, 1, {150, 280, 100, 40}},
        {{0.5f, 0.5f}, false, 2, {100, 260, 200, 80}},
        {{1, 1}, false, 0.5f, {150, 280, 50, 20}},
        // Ignoring the anchor puts the origin on the position; scaling still keeps the anchor.
        {{0.5f, 0.5f}, true, 1, {200, 300, 100, 40}},
        {{0.5f, 0.5f}, true, 2, {150, 280, 200, 80}},
    };
    for (const Case& c : cases) {
        Node n;
        n.setContentSize({100, 40});
        n.setAnchorPoint(c.anchor);
        n.setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n.setScale(c.scale);
        n.setPosition(200, 300);
        Rect b = n.getBoundingBox();
        EXPECT_FLOAT_EQ(b.x, c.box.x) << c.anchor.x << " " << c.ignoreAnchor << " " << c.scale;
        EXPECT_FLOAT_EQ(b.y, c.box.y);
        EXPECT_FLOAT_EQ(b.width, c.box.width);
        EXPECT_FLOAT_EQ(b.height, c.box.height);
    }
}

TEST(Node, ConvertsBetweenWorldAndNodeSpaceThroughTheTree) {
    Node root;
    auto* parent = new Node;
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto* child = new Node;
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(20, 30);
    parent->addChild(child);
    root.addChild(parent);

    Vec2 world = child->convertToWorldSpace({5, 5});  // the child's centre
    EXPECT_FLOAT_EQ(world.x, 140);
    EXPECT_FLOAT_EQ(world.y, 110);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

TEST(Node, DisplayedOpacityCascadesOnlyThroughCascadingParents) {
    Node top;
    top.setOpacity(128);
    top.setCascadeOpacityEnabled(true);
    auto* middle = new Node;
    middle->setOpacity(255);
    auto* leaf = new Node;
    leaf->setOpacity(255);
    top.addChild(middle);
    middle->addChild(leaf);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);  // middle does not cascade
    middle->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
}

TEST(Node, VisibleInTreeNeedsEveryAncestorVisible) {
    Node root;
    auto* a = new Node;
    auto* b = new Node;
    root.addChild(a);
    a->addChild(b);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    EXPECT_FALSE(b->isVisibleInTree());
    EXPECT_TRUE(b->isVisible());
}

TEST(Node, RefusesAddsThatWouldBreakTheTree) {
    Node root;
    auto* a = new Node;
    auto* b = new Node;
    root.addChild(a);
    a->addChild(b);
    b->addChild(a);  // a cycle
    root.addChild(b);  // already has a parent
    root.addChild(nullptr);
    EXPECT_EQ(a->getParent(), &root);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(root.getChildren().size(), 1u);
    delete b;  // deleted while still a child: its parent lets go of it
    EXPECT_TRUE(a->getChildren().empty());
}

TEST(Node, RemovedNodesDieAfterTheFrameUnlessAdoptedAgain) {
    auto scene = enginetest::showFreshScene();
    int deaths = 0;
    auto* removed = new enginetest::Counted(&deaths);
    auto* moved = new enginetest::Counted(&deaths);
    auto* kept = new Node;
    scene->addChild(removed, 0, 7);
    scene->addChild(moved);
    scene->addChild(kept);
    EXPECT_EQ(scene->getChildByTag(7), removed);

    scene->removeChild(removed);
    moved->removeFromParent();
    kept->addChild(moved);  // adopted again before the frame ends
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(deaths, 0);
    enginetest::frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(moved->getParent(), kept);

    kept->removeAllChildren();
    kept->removeAllChildren();  // nothing left to queue twice
    enginetest::frames(1);
    EXPECT_EQ(deaths, 2);
}
