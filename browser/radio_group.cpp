// Building and choosing radio options.
#include "browser/radio_group.h"

#include "browser/dialog_frame.h"
#include "browser/scroll_menu.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace {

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
        panel->addChild(mark("radio_nocheck.png", option.mark, 99001));
        group.checks[i] = mark("radio_check.png", option.mark, 99002);
        group.checks[i]->setVisible(false);
        panel->addChild(group.checks[i]);
        panel->addChild(dialog.create_hit_area(option.tag, option.hit));
        if (option.value == stored) chosen = i;
    }
    if (chosen) check_only(group, *chosen);
}

bool choose_radio(const RadioGroup& group, int tag) {
    for (std::size_t i = 0; i < group.options.size(); ++i) {
        if (group.options[i].tag != tag) continue;
        check_only(group, i);
        engine::store().setInt(group.key, group.options[i].value);
        return true;
    }
    return false;
}
