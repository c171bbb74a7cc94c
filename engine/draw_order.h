// The drawing sequence of a tree: by global draw order first, then scene-graph order (children
// with local order below 0 before their parent, then the parent, then the rest; ties by
// insertion order). A node that clips its children opens a group: its subtree is ordered the same
// way among itself and drawn at the node's place. Hidden subtrees are left out of drawing. Touch
// priority uses the same order, hidden nodes included.
#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;

struct DrawStep {
    enum class Kind { Draw, BeginClip, EndClip };
    Kind kind = Kind::Draw;
    const Node* node = nullptr;
    Affine world;  // node to world
    std::uint8_t opacity = 255;  // displayed opacity
};

// The steps to draw `root` and its visible subtree.
std::vector<DrawStep> drawSequence(const Node& root);

// Every node of the tree in drawing order, hidden ones included (for touch priority).
std::vector<const Node*> drawOrder(const Node& root);

}  // namespace engine
