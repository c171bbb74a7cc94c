// Building and choosing radio options.
#include "browser/radio_group.h"

#include "browser/dialog_frame.h"
#include "browser/scroll_menu.h"
#include "catalogue/draw_depths.h"
#include "engine/sprite.h"
#include "engine/store.h"

#include <algorithm>
#include <limits>

namespace {

// A group ties one stored key to its options and to a span of check marks owned by the dialog.
// Building fills that span, and choosing later switches the same sprites, so build_radio_group
// must run before choose_radio. The span needs at least as many slots as there are options.
engine::Sprite* mark(const char* file, engine::Vec2 at, float depth) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(at);
    s->setGlobalZOrder(depth);
    return s;
}

void check_only(const RadioGroup& group, std::size_t chosen) {
    for (std::size_t i = 0; i < group.checks.size(); ++i) group.checks[i]->setVisible(i == chosen);
}

}  // namespace

void build_radio_group(DialogFrame& dialog, engine::Node* panel, const RadioGroup& group,
                       std::optional<std::size_t> fallback) {
    const int stored = engine::store().getInt(group.key);
    std::optional<std::size_t> chosen = fallback;
    for (std::size_t i = 0; i < group.options.size(); ++i) {
        const RadioOption& option = group.options[i];
        panel->addChild(mark("radio_nocheck.png", option.mark, kDialogFieldDepth));
        group.checks[i] = mark("radio_check.png", option.mark, kRadioCheckDepth);
        group.checks[i]->setVisible(false);
        panel->addChild(group.checks[i]);
        panel->addChild(dialog.create_hit_area(option.tag, option.hit));
        // A match replaces the fallback, and if two options shared a value the later one would
        // win. With no match and no fallback, every check mark stays hidden.
        if (option.value == stored) chosen = i;
    }
    if (chosen) check_only(group, *chosen);
}

bool choose_radio(const RadioGroup& group, engine::Node* hit_area) {
    const auto belongs = [&](const RadioOption& o) { return o.tag == hit_area->getTag(); };
    // A tag from outside the group returns false with nothing changed, so a dialog can offer the
    // same item to several groups in turn.
    if (std::none_of(group.options.begin(), group.options.end(), belongs)) return false;
    // The item sits in its menu, which sits on the panel that the option spots refer to.
    const auto* menu = dynamic_cast<const ScrollMenu*>(hit_area->getParent());
    const engine::Node* panel = menu ? menu->getParent() : nullptr;
    if (!panel) return false;
    // The touch is kept in world coordinates and the hit spots are in the panel's, so they can be
    // compared only after this conversion.
    const engine::Vec2 tap = panel->convertToNodeSpace(menu->touch_end);
    std::size_t chosen = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < group.options.size(); ++i) {
        const engine::Vec2 d = tap - group.options[i].hit;
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances order the same way as real ones. For spots at x 85 and 200, a tap at
        // 150 on their line gives 4225 and 2500, so the second is chosen; an exact tie stays with
        // the earlier option.
        if (distance < best) best = distance, chosen = i;
    }
    check_only(group, chosen);
    engine::store().setInt(group.key, group.options[chosen].value);
    return true;
}
