// The vertical scroll view: a frame over an inner container that a drag moves, with bounce past
// the ends and timed scrolls to a percentage.
#include "engine/scroll_view.h"

#include "engine/draw_order.h"
#include "engine/node_internals.h"
#include "engine/painter.h"
#include "engine/touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The one name under which a timed scroll is scheduled, so stopScrolling can end it and at most
// one needs to run.
const char* const kScrollTimer = "engine.scroll_view.scroll";
constexpr float kSpringBackSeconds = 0.3f;
constexpr float kOvershootResistance = 0.5f;

}  // namespace

ScrollView* ScrollView::create() { return new ScrollView(); }

ScrollView::ScrollView() : inner_(new Node) {
    // Node's version is called by name because this class's addChild puts the child into inner_,
    // which here would be inner_ itself.
    Node::addChild(inner_);
    listener_ = std::make_shared<TouchListener>();
    listener_->onTouchBegan = [this](Touch& t) {
        if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !containsWorldPoint(t.location)) return false;
        // A timed scroll must stop first, or its timer would go on moving the container against
        // the finger. beginDrag then starts from where the container stands.
        stopScrolling();
        beginDrag();
        return true;
    };
    listener_->onTouchMoved = [this](Touch& t) {
        // Both points are converted to the view's own space, so the container keeps pace with the
        // finger when the view is scaled.
        dragBy(convertToNodeSpace(t.location).y - convertToNodeSpace(t.previousLocation).y);
    };
    listener_->onTouchEnded = [this](Touch&) { springBack(); };
    listener_->onTouchCancelled = [this](Touch&) { springBack(); };
    NodeInternals::tieListener(listener_, *this);
}

ScrollView::~ScrollView() = default;

// A new frame size can leave the container too small, so its size is set again. This also stops a
// running scroll and goes back to the top.
void ScrollView::setContentSize(Size s) {
    Node::setContentSize(s);
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size s) {
    // Never smaller than the frame; the top of the container stays on the top of the frame.
    Size frame = getContentSize();
    inner_->setContentSize({std::max(s.width, frame.width), std::max(s.height, frame.height)});
    stopScrolling();
    placeContainer(lowestY());
}

void ScrollView::setTouchEnabled(bool on) { touchEnabled_ = on; }

// Zero or negative, since the container is never shorter than the frame. A frame of 600 over a
// container of 1000 gives -400: at y = -400 the tops meet, at y = 0 the bottoms do.
float ScrollView::lowestY() const { return getContentSize().height - inner_->getContentSize().height; }

void ScrollView::placeContainer(float y) { inner_->setPosition(0, y); }

void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // With lowestY() at -400, 0 percent gives y = -400, 25 gives -300 and 100 gives 0.
    scrollContainerTo(lowestY() * (1 - percent / 100), seconds, attenuated);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }

void ScrollView::scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }

void ScrollView::drawAfterChildren(Painter& painter, const DrawStep& step) const {
    const Size frame = getContentSize();
    const float innerHeight = inner_->getContentSize().height;
    if (!scrollBar_ || innerHeight <= frame.height || frame.height <= 0) return;
    constexpr float kWidth = 4, kMargin = 3, kShortest = 24;
    // The bar takes the share of the frame that the frame takes of the container: 600 over 1000
    // gives 360, but never less than 24. At 25 percent its lower end is then at 240 * 0.75 = 180.
    const float length = std::max(kShortest, frame.height * frame.height / innerHeight);
    const float along = std::clamp(percentVertical(), 0.f, 100.f) / 100;
    const Affine at =
        step.world * Affine{1, 0, 0, 1, frame.width - kMargin - kWidth, (frame.height - length) * (1 - along)};
    painter.rect(at, {kWidth, length}, {255, 255, 255, static_cast<std::uint8_t>(80 * step.opacity / 255)});
}

float ScrollView::percentVertical() const {
    float low = lowestY();
    // A container that just fits has no way to go; this also avoids dividing by zero.
    if (low == 0) return 0;
    return 100 * (1 - inner_->getPosition().y / low);
}

void ScrollView::scrollContainerTo(float y, float seconds, bool attenuated) {
    // std::clamp lets a NaN through, and it would become the container's position.
    if (!std::isfinite(y)) return;
    y = std::clamp(y, lowestY(), 0.f);
    stopScrolling();
    // Placing at once also keeps a zero length out of the division in the timer below.
    if (seconds <= 0) {
        placeContainer(y);
        return;
    }
    scrollFrom_ = inner_->getPosition().y;
    scrollTo_ = y;
    scrollSeconds_ = seconds;
    scrollElapsed_ = 0;
    scrollAttenuated_ = attenuated;
    schedule(
        [this](float dt) {
            scrollElapsed_ += dt;
            float t = std::min(1.f, scrollElapsed_ / scrollSeconds_);
            // Snaps to the exact end when the summed dt is short only by rounding, so the timer
            // does not need one more frame.
            if (scrollElapsed_ + kTimeEpsilon >= scrollSeconds_) t = 1;
            // Cubic easing out: halfway in time gives 1 - 0.125 = 0.875 of the way, so a scroll
            // from -400 to 0 is already at -50.
            float eased = scrollAttenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
            placeContainer(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
            if (t >= 1) unschedule(kScrollTimer);
        },
        0, kScrollTimer);
}

void ScrollView::scrollBy(float dy) {
    stopScrolling();
    // Clamped even with bounce on, so the wheel never pulls the container past an end.
    placeContainer(std::clamp(inner_->getPosition().y + dy, lowestY(), 0.f));
}

void ScrollView::stopScrolling() { unschedule(kScrollTimer); }

// Past an end the container follows the finger at reduced speed. The drag is tracked without
// that resistance, so going back over the end is exact.
float ScrollView::resisted(float raw) const {
    // With lowestY() at -400, a raw 40 is shown at 20 and a raw -460 at -430; between the ends raw
    // is used as it is.
    float low = lowestY();
    if (raw > 0) return raw * kOvershootResistance;
    if (raw < low) return low - (low - raw) * kOvershootResistance;
    return raw;
}

// The inverse of resisted(): a container caught at 20 while springing back gets a raw position of
// 40, so the first move does not make it jump.
void ScrollView::beginDrag() {
    float y = inner_->getPosition().y, low = lowestY();
    dragRaw_ = y > 0 ? y / kOvershootResistance : y < low ? low - (low - y) / kOvershootResistance : y;
}

void ScrollView::dragBy(float dy) {
    dragRaw_ += dy;
    placeContainer(bounce_ ? resisted(dragRaw_) : std::clamp(dragRaw_, lowestY(), 0.f));
    // Without bounce the overshoot is dropped, so turning back moves the container at once.
    if (!bounce_) dragRaw_ = inner_->getPosition().y;
}

void ScrollView::springBack() {
    float y = inner_->getPosition().y;
    float target = std::clamp(y, lowestY(), 0.f);
    // Inside the range the target equals y and no timer is started.
    if (target != y) scrollContainerTo(target, kSpringBackSeconds, true);
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }

void ScrollView::removeChild(Node* child) {
    // The inner container itself stays: the view cannot work without it.
    if (child && child->getParent() == inner_) inner_->removeChild(child);
}

void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }

bool showsThroughScrollViews(const Node& node, Vec2 world) {
    // The walk starts at the parent, so a scroll view's own frame is not tested here; scrollViewAt
    // checks that itself.
    for (const Node* up = node.getParent(); up; up = up->getParent())
        if (dynamic_cast<const ScrollView*>(up) && !up->containsWorldPoint(world)) return false;
    return true;
}

ScrollView* scrollViewAt(const Node& scene, Vec2 world) {
    ScrollView* found = nullptr;
    for (const Node* node : drawOrder(scene)) {
        auto* view = const_cast<ScrollView*>(dynamic_cast<const ScrollView*>(node));
        if (view && view->isTouchEnabled() && view->isEnabled() && view->isVisibleInTree() &&
            view->containsWorldPoint(world) && showsThroughScrollViews(*view, world))
            found = view;
    }
    return found;
}

}  // namespace engine
