// The message box queue and its fixed layout on the 480 x 950 design screen.
#include "engine/message_box.h"

#include "engine/events.h"

#include <deque>

namespace engine {

namespace {

constexpr float kScreenW = 480, kScreenH = 950;
constexpr float kPanelW = 400, kPanelH = 240;
constexpr float kOkW = 140, kOkH = 56, kOkMargin = 20;

std::deque<MessageBoxView>& queue() {
    static std::deque<MessageBoxView> boxes;
    return boxes;
}

MessageBoxView layout(const std::string& text, const std::string& title, std::function<void()> onOk) {
    // Both boxes are centred by halving the leftover space: the panel gets x = (480 - 400) / 2 =
    // 40 and y = (950 - 240) / 2 = 355, and the button x = 40 + 130 = 170 and y = 355 + 20 = 375.
    Rect panel{(kScreenW - kPanelW) / 2, (kScreenH - kPanelH) / 2, kPanelW, kPanelH};
    Rect ok{panel.x + (kPanelW - kOkW) / 2, panel.y + kOkMargin, kOkW, kOkH};
    return {title, text, panel, ok, std::move(onOk)};
}

}  // namespace

void showMessageBox(const std::string& text, const std::string& title, std::function<void()> onOk) {
    events().record("message " + title + "|" + text);
    queue().push_back(layout(text, title, std::move(onOk)));
}

const MessageBoxView* currentMessageBox() { return queue().empty() ? nullptr : &queue().front(); }

void dismissMessageBox() {
    if (queue().empty()) return;
    // The callback is moved out first because popping destroys the view holding it. Running it
    // last lets a box it shows queue behind those already waiting.
    std::function<void()> onOk = std::move(queue().front().onOk);
    queue().pop_front();
    if (onOk) onOk();
}

}  // namespace engine
