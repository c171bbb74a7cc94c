// One kept order: the touches and presses of a frame all ask about the running scene.
#include "engine/node_order.h"

#include "engine/draw_order.h"
#include "engine/node.h"

#include <cstdint>

namespace engine {

const std::vector<const Node*>& keptDrawOrder(const Node& root) {
    struct Kept {
        const Node* root = nullptr;
        std::uint64_t version = 0;
        std::vector<const Node*> order;
    };
    static Kept kept;
    // A root that dies changes the version, so a new node at its address is not taken for it.
    if (kept.root != &root || kept.version != Node::orderVersion()) {
        kept.order = drawOrder(root);
        kept.root = &root;
        kept.version = Node::orderVersion();
    }
    return kept.order;
}

}  // namespace engine
