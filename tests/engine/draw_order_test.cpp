// Drawing order: global order first, then scene-graph order with negative local orders before
// the parent, ties by insertion; clipping nodes draw their subtree as one group; hidden subtrees
// are left out of drawing but keep their place for touch priority.
#include "engine/draw_order.h"
#include "engine/clipping_node.h"
#include "engine/node.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace engine;

namespace {

// Builds a tree from (name, parent, local order, global order) rows and reads sequences back
// as names.
class Tree {
public:
    Tree() { names_[&root_] = "root"; }

    Node* add(const std::string& name, const std::string& parent, int local = 0, float global = 0,
              Node* node = nullptr) {
        if (!node) node = new Node;
        node->setGlobalZOrder(global);
        find(parent)->addChild(node, local);
        names_[node] = name;
        return node;
    }
    Node* find(const std::string& name) {
        if (name == "root") return &root_;
        for (auto& [node, n] : names_)
            if (n == name) return const_cast<Node*>(node);
        return nullptr;
    }
    std::string order() {
        std::string out;
        for (const Node* n : drawOrder(root_)) out += names_[n] + " ";
        return out;
    }
    std::string sequence() {
        std::string out;
        for (const DrawStep& s : drawSequence(root_)) {
            if (s.kind == DrawStep::Kind::BeginClip) out += "[";
            if (s.kind == DrawStep::Kind::EndClip) out += "] ";
            if (s.kind == DrawStep::Kind::Draw) out += names_[s.node] + " ";
        }
        return out;
    }
    Node& root() { return root_; }

private:
    Node root_;
    std::map<const Node*, std::string> names_;
};

}  // namespace

TEST(DrawOrder, SceneGraphOrderWithNegativeChildrenFirstAndInsertionTies) {
    Tree t;
    t.add("a", "root", 0);
    t.add("b", "root", -1);
    t.add("c", "root", 0);
    t.add("a1", "a", 1);
    t.add("a0", "a", -5);
    t.add("a2", "a", 1);
    EXPECT_EQ(t.order(), "b root a0 a a1 a2 c ");
}

TEST(DrawOrder, GlobalOrderComesFirstAndKeepsSceneGraphOrderAmongEquals) {
    Tree t;
    t.add("high", "root", 0, 10);
    t.add("x", "root");
    t.add("child_of_high", "high");  // global 0: drawn with the others at 0
    t.add("low", "root", 0, -1);
    t.add("also_high", "root", 0, 10);
    EXPECT_EQ(t.order(), "low root child_of_high x high also_high ");
}

TEST(DrawOrder, ClippingNodeOrdersItsSubtreeWithinItsOwnGroup) {
    Tree t;
    t.add("before", "root", 0, 5);
    Node* clip = t.add("clip", "root", 0, 1, ClippingNode::create());
    t.add("inside_high", "clip", 0, 99999);
    t.add("inside", "clip");
    t.add("after", "root", 0, 2);
    // The group sits at the clipper's global order 1; inside it 99999 only beats its siblings.
    EXPECT_EQ(t.sequence(), "root clip [inside inside_high ] after before ");
    EXPECT_EQ(t.order(), "root clip inside inside_high after before ");
    (void)clip;
}

TEST(DrawOrder, HiddenSubtreesAreNotDrawnButKeepTheirTouchPlace) {
    Tree t;
    Node* panel = t.add("panel", "root");
    t.add("button", "panel");
    t.add("top", "root");
    panel->setVisible(false);
    EXPECT_EQ(t.sequence(), "root top ");
    EXPECT_EQ(t.order(), "root panel button top ");
}

TEST(DrawOrder, StepsCarryWorldTransformAndCascadedOpacity) {
    Tree t;
    Node* parent = t.add("parent", "root");
    parent->setPosition(10, 20);
    parent->setOpacity(100);
    parent->setCascadeOpacityEnabled(true);
    Node* child = t.add("child", "parent");
    child->setPosition(1, 2);
    child->setOpacity(51);
    auto steps = drawSequence(t.root());
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2].node, child);
    EXPECT_FLOAT_EQ(steps[2].world.tx, 11);
    EXPECT_FLOAT_EQ(steps[2].world.ty, 22);
    EXPECT_EQ(steps[2].opacity, 51 * 100 / 255);
}
