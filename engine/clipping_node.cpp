// A node that shows its children only where its stencil is drawn. It owns a stencil that sits in
// no tree; a stencil that is also a child is owned as a child.
#include "engine/clipping_node.h"

#include "engine/node_internals.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return new ClippingNode(stencil); }

ClippingNode::ClippingNode(Node* stencil) { setStencil(stencil); }

ClippingNode::~ClippingNode() {
    if (ownsStencil()) delete stencil_;
}

bool ClippingNode::ownsStencil() const { return stencil_ && !stencil_->getParent(); }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    if (ownsStencil()) delete stencil_;
    // A stencil removed from a tree earlier in this frame is adopted, not destroyed.
    if (stencil && NodeInternals::releasePending(*stencil)) NodeInternals::cancelRelease(*stencil);
    stencil_ = stencil;
}

void ClippingNode::removeChild(Node* child) {
    if (child && child == stencil_ && child->getParent() == this) stencil_ = nullptr;
    Node::removeChild(child);
}

void ClippingNode::removeAllChildren() {
    if (stencil_ && stencil_->getParent() == this) stencil_ = nullptr;
    Node::removeAllChildren();
}

}  // namespace engine
