// Finding the buttons a tap can reach and tapping one.
#include "engine/buttons.h"

#include "engine/menu.h"
#include "engine/node_order.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/touch.h"

namespace engine {

namespace {

Vec2 centreOf(const MenuItem& item) {
    const Size size = item.getContentSize();
    return item.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

std::vector<MenuItem*> pressableItems(const Scene& scene) {
    std::vector<MenuItem*> out;
    const Size screen = SceneRunner::instance().visibleSize();
    for (const Node* node : keptDrawOrder(scene)) {
        auto* item = const_cast<MenuItem*>(dynamic_cast<const MenuItem*>(node));
        if (!item || !item->isVisibleInTree()) continue;
        auto* menu = dynamic_cast<const Menu*>(item->getParent());
        // A tap on the centre of a button off the screen or scrolled out of its list would reach
        // nothing (the message panel is parked above the screen when it is put away).
        const Vec2 centre = centreOf(*item);
        const bool onScreen = Rect{0, 0, screen.width, screen.height}.contains(centre);
        if (item->isEnabled() && menu && menu->isEnabled() && onScreen && showsThroughScrollViews(*item, centre))
            out.push_back(item);
    }
    return out;
}

MenuItem* pressableItem(const Scene& scene, int tag) {
    MenuItem* found = nullptr;
    for (MenuItem* item : pressableItems(scene))
        if (item->getTag() == tag) found = item;
    return found;
}

bool pressButton(int tag) {
    SceneRunner& runner = SceneRunner::instance();
    const Scene* scene = runner.runningScene();
    const MenuItem* item = scene ? pressableItem(*scene, tag) : nullptr;
    if (!item) return false;
    const Vec2 at = centreOf(*item);
    std::vector<Touch> touches{Touch{0, at, at, at}};
    runner.dispatchTouches(TouchPhase::Began, touches);
    runner.dispatchTouches(TouchPhase::Ended, touches);
    return true;
}

}  // namespace engine
