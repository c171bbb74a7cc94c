// The drawing sequence: scene-graph order within each group (the whole tree, or the subtree of a
// node that clips), then a stable sort of the group's members by global draw order. Touch
// priority needs the same order without the geometry, so the walk is written once for both.
// Inside a scroll view's frame, childless nodes that lie wholly outside it are left out: a long
// list scrolled to one place would otherwise cost as much as all of it showing.
#include "engine/draw_order.h"

#include "engine/node.h"
#include "engine/node_internals.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

namespace engine {

namespace {

struct Unit {
    float z;
    std::size_t begin, end;  // range of the group's scratch steps
};

// The axis-aligned world rectangle of the node rectangle (x, y, w, h) mapped by `world`.
Rect mapped(const Affine& world, const Rect& local) {
    const Vec2 p = world.apply({local.x, local.y});
    const Vec2 q = world.apply({local.maxX(), local.maxY()});
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.maxX() && b.x <= a.maxX() && a.y <= b.maxY() && b.y <= a.maxY();
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.maxX(), b.maxX()) - x), std::max(0.0f, std::min(a.maxY(), b.maxY()) - y)};
}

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
        const std::optional<Rect> outerFrame = frame_;
        if constexpr (kDrawing) {
            if (const std::optional<Rect> own = root.clipFrame()) {
                const Rect shown = mapped(world, *own);
                frame_ = outerFrame ? intersection(*outerFrame, shown) : shown;
            }
        }
        forEachChildInOrder(root, [&](const Node& child, bool) {
            visit(child, world, opacity, root.isCascadeOpacityEnabled(), units, scratch);
        });
        frame_ = outerFrame;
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
        bool selfShows = true;
        if constexpr (kDrawing) {
            if (!n.isVisible()) return;
            world = parentWorld * n.nodeToParentTransform();
            if (frame_) {
                const NodeInternals::Extras* ex = NodeInternals::extrasIfAny(n);
                if (ex && ex->drawBounds && !overlaps(*frame_, mapped(world, *ex->drawBounds))) return;
                const Size size = n.getContentSize();
                selfShows = overlaps(*frame_, mapped(world, {0, 0, size.width, size.height}));
                if (!selfShows && n.getChildren().empty()) return;
            }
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
            // Outside the frame a node with children still has its children looked at, one by one.
            if (selfShows) {
                units.push_back({n.getGlobalZOrder(), scratch.size(), scratch.size() + 1});
                add(scratch, DrawStep::Kind::Draw, n, world, opacity);
            }
            selfDone = true;
        };
        forEachChildInOrder(n, [&](const Node& child, bool negative) {
            if (!negative && !selfDone) self();
            visit(child, world, opacity, n.isCascadeOpacityEnabled(), units, scratch);
        });
        if (!selfDone) self();
    }

    // Children by local draw order, ties in insertion order; tells whether the order is below 0.
    // Drawing leaves hidden children out in the same look that checks the order: a thumbnail's
    // board holds thousands of stones, of which a few dozen show.
    template <typename Fn>
    void forEachChildInOrder(const Node& n, Fn&& fn) {
        const auto& children = n.getChildren();
        auto byZ = [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); };
        if constexpr (kDrawing) {
            // Each level's children sit at the end of shown_, above those of the levels around it.
            const std::size_t begin = shown_.size();
            bool sorted = true;
            for (const Node* c : children) {
                if (!c->isVisible()) continue;
                if (shown_.size() > begin && byZ(c, shown_.back())) sorted = false;
                shown_.push_back(c);
            }
            if (!sorted) std::stable_sort(shown_.begin() + static_cast<std::ptrdiff_t>(begin), shown_.end(), byZ);
            const std::size_t end = shown_.size();
            for (std::size_t i = begin; i < end; ++i) fn(*shown_[i], shown_[i]->getLocalZOrder() < 0);
            shown_.resize(begin);
        } else {
            if (std::is_sorted(children.begin(), children.end(), byZ)) {
                for (const Node* c : children) fn(*c, c->getLocalZOrder() < 0);
                return;
            }
            std::vector<const Node*> sorted(children.begin(), children.end());
            std::stable_sort(sorted.begin(), sorted.end(), byZ);
            for (const Node* c : sorted) fn(*c, c->getLocalZOrder() < 0);
        }
    }

    std::optional<Rect> frame_;  // world rectangle of the scroll view frames around the walk
    std::vector<const Node*> shown_;  // the visible children of the levels being walked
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
