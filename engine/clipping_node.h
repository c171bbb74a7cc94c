// A node whose children show only where its stencil is drawn: with an alpha threshold t < 1,
// only where the stencil's alpha is above t; inverted, only where it is not. The stencil is
// owned by the clipping node unless it is also one of its children.
#pragma once

#include "engine/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    explicit ClippingNode(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setInverted(bool on) { inverted_ = on; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    bool clipsChildren() const override { return true; }
    // A stencil that is also a child leaves with the child.
    void removeChild(Node* child) override;
    void removeAllChildren() override;

private:
    bool ownsStencil() const;

    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine
