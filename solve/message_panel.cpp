// Laying out and moving the message panel.
#include "solve/message_panel.h"

#include "catalogue/draw_depths.h"
#include "catalogue/text.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/text_wrap.h"

#include <algorithm>

namespace {

constexpr const char* kMessageFont = "fonts/bongothic-Medium.ttf";
constexpr float kLinesLeft = 30;  // and the same margin on the right
// Heights in the panel, from its top: the verdict strip's centre, the bottom of the first line
// under the strip or without one. From its bottom: the lowest a line may sit, clear of the button.
constexpr float kVerdictFromTop = 28;
constexpr float kFirstLineUnderVerdict = 72;
constexpr float kFirstLineAlone = 34;
constexpr float kLowestLine = 48;
// The font steps down this far before the panel grows.
constexpr float kLargestFont = 15;
constexpr float kSmallestFont = 13;
// The open panel's top edge, just below the star and close buttons.
constexpr float kOpenTopBelowWindowTop = 82;

const char* verdict_strip(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return "verdict_success.png";
    case Verdict::Half:
        return "verdict_half.png";
    case Verdict::Wrong:
        break;
    }
    return "verdict_fail.png";
}

float line_step(float fontSize) { return fontSize + 5; }

std::vector<std::string> wrapped_lines(const std::string& message, float fontSize, float width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : split(message, '@'))
        for (std::string& line : engine::wrapText(paragraph, kMessageFont, fontSize, width))
            lines.push_back(std::move(line));
    return lines;
}

// The height the lines take from the first line's bottom to the lowest allowed place.
float lines_height(std::size_t count, float fontSize) { return line_step(fontSize) * static_cast<float>(count - 1); }

}  // namespace

Verdict verdict_of(const std::string& resultCode) {
    if (resultCode == "1") return Verdict::Right;
    if (resultCode == "2") return Verdict::Half;
    return Verdict::Wrong;
}

void empty_message_panel(Solve& s) {
    const std::vector<engine::Node*> children = s.msg_panel->getChildren();
    for (engine::Node* child : children)
        if (child != s.msg_ok_btn) s.msg_panel->removeChild(child);
}

void fill_message_panel(Solve& s, const std::string& message, std::optional<Verdict> verdict) {
    empty_message_panel(s);
    // Measured from the picture, as an earlier message may have grown the panel.
    const engine::Image* picture = s.msg_panel->image();
    const engine::Size base = picture ? picture->size() : s.msg_panel->getContentSize();
    const float firstFromTop = verdict ? kFirstLineUnderVerdict : kFirstLineAlone;
    const float room = base.height - firstFromTop - kLowestLine;
    // The largest font at which the lines fit the panel as drawn, else the smallest in a panel
    // grown to hold them.
    float fontSize = kLargestFont;
    const float width = base.width - 2 * kLinesLeft;
    std::vector<std::string> lines = wrapped_lines(message, fontSize, width);
    while (lines_height(lines.size(), fontSize) > room && fontSize > kSmallestFont)
        lines = wrapped_lines(message, --fontSize, width);
    const float height = std::max(base.height, firstFromTop + lines_height(lines.size(), fontSize) + kLowestLine);
    s.msg_panel->setContentSize({base.width, height});

    if (verdict) {
        engine::Sprite* strip = engine::Sprite::create(verdict_strip(*verdict));
        strip->setPosition(base.width / 2, height - kVerdictFromTop);
        strip->setGlobalZOrder(kPanelContentDepth);
        s.msg_panel->addChild(strip);
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        engine::Label* label = engine::Label::createWithTTF(lines[k], kMessageFont, fontSize);
        label->setAnchorPoint({0, 0});
        label->setTextColor({255, 255, 255, 255});
        label->setGlobalZOrder(kPanelContentDepth);
        label->setPosition(kLinesLeft, height - firstFromTop - line_step(fontSize) * static_cast<float>(k));
        s.msg_panel->addChild(label);
    }
}

void open_message_panel(Solve& s, float seconds) {
    s.msg_panel->setVisible(true);
    s.msg_panel->runAction(engine::moveTo(seconds, open_message_panel_position(s)));
    s.set_Enabled_btn(false);
}

void put_message_panel_away(Solve& s) {
    s.msg_panel->runAction(engine::moveTo(0.2f, put_away_message_panel_position(s.visible_size)));
    s.set_Enabled_btn(true);
}

engine::Vec2 put_away_message_panel_position(engine::Size v) { return {v.width / 2, v.height / 2 + 1000}; }

engine::Vec2 open_message_panel_position(const Solve& s) {
    const float top = s.visible_size.height - kOpenTopBelowWindowTop;
    return {s.visible_size.width / 2, top - s.msg_panel->getContentSize().height / 2};
}
