// The drawing sequence: scene-graph order within each group (the whole tree, or the subtree of a
// node that clips), then a stable sort of the group's members by global draw order.
#include "engine/draw_order.h"

#include "engine/node.h"

#include <algorithm>

namespace engine {

namespace {

struct Unit {
    float z;
    std::size_t begin, end;  // range of the group's scratch steps
};

class Sequencer {
public:
    explicit Sequencer(bool includeHidden) : includeHidden_(includeHidden) {}

    // The steps of `root`'s tree, from the place and opacity of its parent.
    void tree(const Node& root, std::vector<DrawStep>& out) {
        const Node* parent = root.getParent();
        std::vector<Unit> units;
        std::vector<DrawStep> scratch;
        visit(root, parent ? parent->nodeToWorldTransform() : Affine{}, parent ? parent->getDisplayedOpacity() : 255,
              parent && parent->isCascadeOpacityEnabled(), units, scratch);
        flatten(units, scratch, out);
    }

private:
    // A node that clips: its own step, then its subtree ordered among itself inside the clip.
    void group(const Node& root, const Affine& world, std::uint8_t opacity, std::vector<DrawStep>& out) {
        std::vector<Unit> units;
        std::vector<DrawStep> scratch;
        forEachChildInOrder(root, [&](const Node& child, bool) {
            visit(child, world, opacity, root.isCascadeOpacityEnabled(), units, scratch);
        });
        out.push_back({DrawStep::Kind::Draw, &root, world, opacity});
        out.push_back({DrawStep::Kind::BeginClip, &root, world, opacity});
        flatten(units, scratch, out);
        out.push_back({DrawStep::Kind::EndClip, &root, world, opacity});
    }

    static void flatten(std::vector<Unit>& units, const std::vector<DrawStep>& scratch, std::vector<DrawStep>& out) {
        auto byZ = [](const Unit& a, const Unit& b) { return a.z < b.z; };
        if (!std::is_sorted(units.begin(), units.end(), byZ)) std::stable_sort(units.begin(), units.end(), byZ);
        for (const Unit& u : units) out.insert(out.end(), scratch.begin() + u.begin, scratch.begin() + u.end);
    }

    void visit(const Node& n, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades,
               std::vector<Unit>& units, std::vector<DrawStep>& scratch) {
        if (!includeHidden_ && !n.isVisible()) return;
        Affine world = parentWorld * n.nodeToParentTransform();
        auto opacity = static_cast<std::uint8_t>(parentCascades ? n.getOpacity() * parentOpacity / 255 : n.getOpacity());
        if (n.clipsChildren()) {
            std::size_t begin = scratch.size();
            group(n, world, opacity, scratch);
            units.push_back({n.getGlobalZOrder(), begin, scratch.size()});
            return;
        }
        bool selfDone = false;
        auto self = [&] {
            units.push_back({n.getGlobalZOrder(), scratch.size(), scratch.size() + 1});
            scratch.push_back({DrawStep::Kind::Draw, &n, world, opacity});
            selfDone = true;
        };
        forEachChildInOrder(n, [&](const Node& child, bool negative) {
            if (!negative && !selfDone) self();
            visit(child, world, opacity, n.isCascadeOpacityEnabled(), units, scratch);
        });
        if (!selfDone) self();
    }

    // Children by local draw order, ties in insertion order; tells whether the order is below 0.
    // Hidden children are dropped before sorting when they will not be drawn.
    template <typename Fn>
    void forEachChildInOrder(const Node& n, Fn&& fn) const {
        const auto& children = n.getChildren();
        auto byZ = [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); };
        if (std::is_sorted(children.begin(), children.end(), byZ)) {
            for (const Node* c : children) fn(*c, c->getLocalZOrder() < 0);
            return;
        }
        std::vector<const Node*> sorted;
        sorted.reserve(children.size());
        for (const Node* c : children)
            if (includeHidden_ || c->isVisible()) sorted.push_back(c);
        std::stable_sort(sorted.begin(), sorted.end(), byZ);
        for (const Node* c : sorted) fn(*c, c->getLocalZOrder() < 0);
    }

    bool includeHidden_;
};

}  // namespace

std::vector<DrawStep> drawSequence(const Node& root) {
    std::vector<DrawStep> out;
    Sequencer(false).tree(root, out);
    return out;
}

std::vector<const Node*> drawOrder(const Node& root) {
    std::vector<DrawStep> steps;
    Sequencer(true).tree(root, steps);
    std::vector<const Node*> nodes;
    nodes.reserve(steps.size());
    for (const DrawStep& s : steps)
        if (s.kind == DrawStep::Kind::Draw) nodes.push_back(s.node);
    return nodes;
}

}  // namespace engine
