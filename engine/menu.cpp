// Button items and the menu that tracks a touch over them: select on begin, follow the touch
// from item to item, activate on end, let go on cancel.
#include "engine/menu.h"

#include "engine/log.h"
#include "engine/node_internals.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace engine {

MenuItem* MenuItem::create(Sprite* normal, Sprite* selected, Callback callback) {
    return new MenuItem(normal, selected, std::move(callback));
}

MenuItem::MenuItem(Sprite* normal, Sprite* selected, Callback callback)
    : normal_(normal), selectedImage_(selected), callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    // Both pictures cover the item from its bottom-left corner.
    for (Sprite* s : {normal_, selectedImage_}) {
        if (!s) continue;
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        addChild(s);
    }
    if (normal_) setContentSize(normal_->getContentSize());
    if (selectedImage_) selectedImage_->setVisible(false);
}

void MenuItem::selected() {
    selected_ = true;
    if (!selectedImage_) return;
    if (normal_) normal_->setVisible(false);
    selectedImage_->setVisible(true);
}

void MenuItem::unselected() {
    selected_ = false;
    if (normal_) normal_->setVisible(true);
    if (selectedImage_) selectedImage_->setVisible(false);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    auto call = callback_;  // the callback may replace the item's callback or remove the item
    call(this);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    return menu;
}

Menu::Menu() = default;

Menu::~Menu() = default;

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    enabled_ = true;
    Size window = SceneRunner::instance().visibleSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(window);
    setPosition(window.width / 2, window.height / 2);
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    setCascadeOpacityEnabled(true);

    auto listener = std::make_shared<TouchListener>();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
    attachListener(std::move(listener));
    return true;
}

void Menu::attachListener(std::shared_ptr<TouchListener> listener) {
    if (listener_) NodeInternals::untieListener(listener_);
    listener_ = listener;
    // The tie lives on the menu itself, so the menu hears touches from whichever scene it is in,
    // even though it is usually made before it is added to one.
    NodeInternals::tieListener(std::move(listener), *this);
}

bool Menu::onTouchBegan(Touch& touch) {
    // With one pointer a new touch means the tracked one is over, even if its end never came
    // (the dispatch was switched off meanwhile, or a message box took it).
    if (state_ == State::TrackingTouch) onTouchCancelled(touch);
    if (!enabled_ || !isVisibleInTree()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    state_ = State::TrackingTouch;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch& touch) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch& touch) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    if (!showsThroughScrollViews(*this, touch.location)) return nullptr;
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch.location)) return item;
    }
    return nullptr;
}

}  // namespace engine
