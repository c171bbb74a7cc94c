// A vertical scroll view: a frame of the node's content size that clips an inner container,
// which a drag moves up and down. With bounce the container follows a drag past its ends and
// springs back on release. Children added to the view go into the inner container.
// Percentages: 0 shows the top of the container, 100 its bottom.
#pragma once

#include "engine/node.h"

#include <memory>

namespace engine {

class TouchListener;
struct Touch;

class ScrollView : public Node {
public:
    enum class Direction { Vertical };
    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;

    void setDirection(Direction d) { direction_ = d; }
    void setContentSize(Size s) override;  // the frame
    void setInnerContainerSize(Size s);
    Node* getInnerContainer() const { return inner_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    // Touch handling of the view itself; a view with touch disabled never scrolls by hand.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled view ignores touches (its children's own listeners are not affected).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    // Only recorded: neither backend draws a scroll bar.
    bool isScrollBarEnabled() const { return scrollBar_; }

    void jumpToPercentVertical(float percent);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    // Where the container stands now, as a percentage (may lie outside 0..100 while bouncing).
    float percentVertical() const;
    // Moves the content up by `dy` (down when negative) at once, as far as its ends allow: what a
    // turn of the mouse wheel does.
    void scrollBy(float dy);

    using Node::addChild;  // the overloads with local order and tag go through the override
    void addChild(Node* child) override;
    void removeAllChildren() override;
    void removeChild(Node* child) override;  // also the inner container's children
    bool clipsChildren() const override { return true; }
    std::optional<Rect> clipFrame() const override {
        return Rect{0, 0, getContentSize().width, getContentSize().height};
    }
    // A thin bar at the right edge that shows where the frame is in a taller container.
    void drawAfterChildren(Painter& painter, const DrawStep& step) const override;

private:
    float lowestY() const;  // the container's y with its bottom on the frame's
    void placeContainer(float y);
    void scrollContainerTo(float y, float seconds, bool attenuated);
    void stopScrolling();
    void beginDrag();
    void dragBy(float dy);
    float resisted(float raw) const;
    void springBack();

    Node* inner_;
    std::shared_ptr<TouchListener> listener_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool scrollBar_ = true;
    // A running scroll: container y from, to, over seconds, with easing out when attenuated.
    float scrollFrom_ = 0, scrollTo_ = 0, scrollSeconds_ = 0, scrollElapsed_ = 0;
    bool scrollAttenuated_ = false;
    float dragRaw_ = 0;  // where a drag would put the container without resistance at the ends
};

// Whether a world point on `node` shows through the frame of every scroll view above it: a
// button scrolled out of a frame cannot be seen, so it cannot be pressed.
bool showsThroughScrollViews(const Node& node, Vec2 world);

// The top-most scroll view of `scene` that a drag starting at `world` would move (touch enabled,
// enabled, visible, the point inside its frame and every frame above it), or null.
ScrollView* scrollViewAt(const Node& scene, Vec2 world);

}  // namespace engine
