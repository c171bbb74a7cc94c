// The kept drawing order: after every kind of change to a tree it is the order worked out anew.
#include "engine/node_order.h"

#include "engine/draw_order.h"
#include "engine/node.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

// Runs one tree through a list of changes and after each compares the kept order with a freshly
// computed one. The changes build on each other, so their sequence matters: a gets its child and
// global order before it is deleted, and the sweep of all children comes last.
TEST(KeptDrawOrder, FollowsEveryChangeToTheTree) {
    Node root;
    Node* a = new Node;
    Node* b = new Node;
    Node* c = new Node;
    root.addChild(a);
    root.addChild(b);
    b->addChild(c);
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"a child added", [&] { a->addChild(new Node); }},
        {"a local order", [&] { b->setLocalZOrder(-1); }},
        {"a global order", [&] { a->setGlobalZOrder(2); }},
        {"a child added with its order", [&] { root.addChild(new Node, -3); }},
        {"a child removed", [&] { b->removeChild(c); }},
        {"a node destroyed", [&] { delete a; }},
        {"all children removed", [&] { root.removeAllChildren(); }},
    };
    for (const auto& change : changes) {
        // Asked for before the change, so that an outdated order could show up.
        keptDrawOrder(root);
        change.change();
        EXPECT_EQ(keptDrawOrder(root), drawOrder(root)) << change.name;
    }
}
