// Lookups in the running scene's tree for the driver's commands.
#include "driver/scene_queries.h"

#include "engine/draw_order.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace driver {

namespace {

// Nodes of kind T in drawing order, hidden ones left out.
template <typename T>
std::vector<T*> visibleOfKind(const engine::Scene& scene) {
    std::vector<T*> out;
    for (const engine::Node* n : engine::drawOrder(scene))
        if (auto* t = dynamic_cast<const T*>(n); t && t->isVisibleInTree()) out.push_back(const_cast<T*>(t));
    return out;
}

}  // namespace

std::string pressableTags(const engine::Scene& scene) {
    std::set<int> tags;
    for (engine::MenuItem* item : pressableItems(scene)) tags.insert(item->getTag());
    std::string out;
    for (int tag : tags) out += (out.empty() ? "" : ",") + std::to_string(tag);
    return out;
}

std::vector<std::string> textLines(const engine::Scene& scene) {
    std::vector<std::string> out;
    for (engine::Label* label : visibleOfKind<engine::Label>(scene)) {
        engine::Size s = label->getContentSize();
        engine::Vec2 a = label->getAnchorPoint();
        engine::Vec2 at = label->convertToWorldSpace({a.x * s.width, a.y * s.height});
        out.push_back("text " + formatNumber(at.x) + " " + formatNumber(at.y) + " " + label->getString());
    }
    return out;
}

std::string formatNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100) / 100);
    std::string s = buffer;
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

}  // namespace driver
