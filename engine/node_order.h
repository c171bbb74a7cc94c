// The drawing order of a whole tree, hidden nodes included, kept while no tree changes: touch
// delivery and the search for a button to press ask for it on every touch, and working it out
// anew walks every node of a list of thumbnails.
#pragma once

#include <vector>

namespace engine {

class Node;

// drawOrder(root), valid until the next call or the next change to any tree.
const std::vector<const Node*>& keptDrawOrder(const Node& root);

}  // namespace engine
