// The drawing sequence: scene-graph order within each group (the whole tree, or the subtree of a
// node that clips), then a stable sort of the group's members by global draw order. Touch
// priority needs the same order without the geometry, so the walk is written once for both.
#include "engine/draw_order.h"

#include "engine/node.h"

#include <algorithm>
#include <type_traits>

namespace engine {

namespace {

struct Unit {
    float z;
    std::size_t begin, end;  // range of the group's scratch steps
};

// Step is DrawStep (drawing: hidden subtrees left out, with transforms and opacity) or
// const Node* (touch priority: every node, order only).
template <typename Step>
class Sequencer {
    static constexpr bool kDrawing = std::is_same_v<Step, DrawStep>;

public:
    // The steps of `root`'s tree, from the place and opacity of its parent.
    void tree(const Node& root, std::vector<Step>& out) {
        const Node* parent = root.getParent();
        std::vector<Unit> units;
        std::vector<Step> scratch;
        Affine world;
        if constexpr (kDrawing)
            if (parent) world = parent->nodeToWorldTransform();
        visit(root, world, parent ? parent->getDisplayedOpacity() : 255, parent && parent->isCascadeOpacityEnabled(),
              units, scratch);
        flatten(units, scratch, out);
    }

private:
    static void add(std::vector<Step>& out, DrawStep::Kind kind, const Node& n, const Affine& world,
                    std::uint8_t opacity) {
        if constexpr (kDrawing)
            out.push_back({kind, &n, world, opacity});
        else if (kind == DrawStep::Kind::Draw)
            out.push_back(&n);
    }

    // A node that clips: its own step, then its subtree ordered among itself inside the clip.
    void group(const Node& root, const Affine& world, std::uint8_t opacity, std::vector<Step>& out) {
        std::vector<Unit> units;
        std::vector<Step> scratch;
        forEachChildInOrder(root, [&](const Node& child, bool) {
            visit(child, world, opacity, root.isCascadeOpacityEnabled(), units, scratch);
        });
        add(out, DrawStep::Kind::Draw, root, world, opacity);
        add(out, DrawStep::Kind::BeginClip, root, world, opacity);
        flatten(units, scratch, out);
        add(out, DrawStep::Kind::EndClip, root, world, opacity);
    }

    static void flatten(std::vector<Unit>& units, const std::vector<Step>& scratch, std::vector<Step>& out) {
        auto byZ = [](const Unit& a, const Unit& b) { return a.z < b.z; };
        out.reserve(out.size() + scratch.size());
        // Usually every member shares one global order: the scene-graph order stands as it is.
        if (std::is_sorted(units.begin(), units.end(), byZ)) {
            out.insert(out.end(), scratch.begin(), scratch.end());
            return;
        }
        std::stable_sort(units.begin(), units.end(), byZ);
        for (const Unit& u : units) out.insert(out.end(), scratch.begin() + u.begin, scratch.begin() + u.end);
    }

    void visit(const Node& n, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades,
               std::vector<Unit>& units, std::vector<Step>& scratch) {
        Affine world;
        std::uint8_t opacity = 0;
        if constexpr (kDrawing) {
            if (!n.isVisible()) return;
            world = parentWorld * n.nodeToParentTransform();
            opacity = static_cast<std::uint8_t>(parentCascades ? n.getOpacity() * parentOpacity / 255 : n.getOpacity());
        }
        if (n.clipsChildren()) {
            std::size_t begin = scratch.size();
            group(n, world, opacity, scratch);
            units.push_back({n.getGlobalZOrder(), begin, scratch.size()});
            return;
        }
        bool selfDone = false;
        auto self = [&] {
            units.push_back({n.getGlobalZOrder(), scratch.size(), scratch.size() + 1});
            add(scratch, DrawStep::Kind::Draw, n, world, opacity);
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
    static void forEachChildInOrder(const Node& n, Fn&& fn) {
        const auto& children = n.getChildren();
        auto byZ = [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); };
        if (std::is_sorted(children.begin(), children.end(), byZ)) {
            for (const Node* c : children) fn(*c, c->getLocalZOrder() < 0);
            return;
        }
        std::vector<const Node*> sorted;
        sorted.reserve(children.size());
        for (const Node* c : children)
            if (!kDrawing || c->isVisible()) sorted.push_back(c);
        std::stable_sort(sorted.begin(), sorted.end(), byZ);
        for (const Node* c : sorted) fn(*c, c->getLocalZOrder() < 0);
    }
};

}  // namespace

std::vector<DrawStep> drawSequence(const Node& root) {
    std::vector<DrawStep> out;
    Sequencer<DrawStep>().tree(root, out);
    return out;
}

std::vector<const Node*> drawOrder(const Node& root) {
    std::vector<const Node*> out;
    Sequencer<const Node*>().tree(root, out);
    return out;
}

}  // namespace engine
