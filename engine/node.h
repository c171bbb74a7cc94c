// The node tree: every visible thing of a scene is a node with a position, anchor, scale,
// opacity, visibility, tag, local and global draw order and children. A parent owns its children.
#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Painter;
class Scene;
struct DrawStep;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---------------------------------------------------------------------------
    // The parent takes ownership. Children are kept in insertion order; drawing orders them by
    // local draw order (stable).
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Detaches at once and destroys the node (with its actions, timers and listeners) after the
    // current frame, so a handler may remove the very node it runs on.
    virtual void removeChild(Node* child);
    virtual void removeAllChildren();
    void removeFromParent();
    Node* getChildByTag(int tag) const;  // first child with the tag, or null
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }
    // The scene at the root of the tree, or null while the node is not in a scene.
    Scene* getScene() const;

    // --- properties ---------------------------------------------------------------------
    // The position is where the anchor point sits in the parent's space (origin at the
    // parent's bottom-left corner), unless the anchor is ignored for positioning.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of the parent when the parent cascades.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setLocalZOrder(int z) {
        if (z != localZ_) ++orderVersion_;
        localZ_ = z;
    }
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) {
        if (z != globalZ_) ++orderVersion_;
        globalZ_ = z;
    }
    float getGlobalZOrder() const { return globalZ_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }

    // --- space --------------------------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    // The rectangle (0, 0, content size) mapped into the parent's space (axis-aligned).
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Whether the world point falls on the rectangle (0, 0, content size), edges included.
    bool containsWorldPoint(Vec2 world) const;

    // --- actions and timers (they run only while the node is in a running scene, and die
    // with the node) -----------------------------------------------------------------------
    void runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    std::size_t getNumberOfRunningActions() const;

    using TimerCallback = std::function<void(float dt)>;
    // Runs once, `delay` seconds from now. A key already scheduled on this node is replaced.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    // Runs every `interval` seconds until unscheduled.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // Changes whenever any tree gains or loses a node or a node's draw order changes: an order of
    // nodes worked out from a tree holds while this stays the same.
    static std::uint64_t orderVersion() { return orderVersion_; }

    // --- drawing ------------------------------------------------------------------------
    // Draws this node alone (not its children) at the step's transform and opacity.
    virtual void draw(Painter& painter, const DrawStep& step) const {}
    // For a node that clips its children: what it draws over them, still inside its clip (a
    // scroll view's bar).
    virtual void drawAfterChildren(Painter& painter, const DrawStep& step) const {}
    // True for nodes that clip their children (clipping nodes, scroll views): their subtree is
    // drawn as one group at their place in the drawing sequence.
    virtual bool clipsChildren() const { return false; }
    // For a node that clips its children to a plain rectangle of its own space (a scroll view's
    // frame): that rectangle, so that drawing can pass over what lies wholly outside it.
    virtual std::optional<Rect> clipFrame() const { return std::nullopt; }
    // A rectangle of the node's own space that holds everything the node and its subtree draw:
    // inside a scroll view, drawing passes over the whole subtree while it lies outside the frame.
    void setDrawBounds(Rect bounds);

private:
    friend class Scene;
    friend struct NodeInternals;
    struct Extras;  // actions, timers and touch listeners: most nodes have none
    void detachFromParent();

    static inline std::uint64_t orderVersion_ = 0;

    Node* parent_ = nullptr;
    std::unique_ptr<Extras> extras_;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float globalZ_ = 0;
    int localZ_ = 0;
    int tag_ = -1;
    Color3 color_;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool ignoreAnchor_ = false;
    bool isScene_ = false;
    bool releasePending_ = false;  // detached and queued for destruction after the frame
};

}  // namespace engine
