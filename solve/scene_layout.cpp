// Placing the solve scene's background, panels, buttons and texts.
#include "solve/scene_layout.h"

#include "app/data_singleton.h"
#include "catalogue/button_tags.h"
#include "catalogue/draw_depths.h"
#include "catalogue/favorites.h"
#include "catalogue/stored_keys.h"
#include "catalogue/text.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/text_wrap.h"
#include "solve/answer_codes.h"
#include "solve/message_panel.h"
#include "solve/scene_steps.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "fonts/bongothic-Medium.ttf";
constexpr int kNormalOpacity = 250;
constexpr int kPressedOpacity = 200;
// The Content lines below the Subject run off the bottom of the screen after this many.
constexpr std::size_t kMaxContentLines = 40;
constexpr float kTextLeft = 30;  // and the same margin on the right
// Content lines wrap at the screen's width. Up to this many lines keep the full font and stay
// above the answer buttons; a longer comment is set smaller, down to the smallest font.
constexpr std::size_t kContentLinesAtFullSize = 4;
constexpr float kContentFont = 15;
constexpr float kSmallestContentFont = 12;

constexpr float kSubjectFont = 20;

// The title keeps one line: a long one is set smaller, down to the comment's font.
float subject_font(const std::string& subject, float width) {
    float size = kSubjectFont;
    while (size > kContentFont && engine::wrapText(subject, kFont, size, width).size() > 1) size -= 1;
    return size;
}

struct ContentLayout {
    std::vector<std::string> lines;
    float fontSize;
};

std::vector<std::string> wrapped_content(const std::vector<std::string>& lines, float fontSize, float width) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        for (std::string& part : engine::wrapText(line, kFont, fontSize, width)) {
            if (out.size() == kMaxContentLines) return out;
            out.push_back(std::move(part));
        }
    }
    return out;
}

ContentLayout layout_content(const std::vector<std::string>& lines, float width) {
    if (lines.size() > kMaxContentLines)
        engine::log("main",
                    "the Content has " + std::to_string(lines.size()) + " lines: the first " +
                        std::to_string(kMaxContentLines) + " are shown",
                    engine::LogLevel::Warning);
    // Each line is cut once, before the sizes are tried, so that a cut is logged once.
    std::vector<std::string> shown;
    for (std::size_t j = 0; j < std::min(lines.size(), kMaxContentLines); ++j)
        shown.push_back(labelText(lines[j], "Content line"));
    ContentLayout layout{wrapped_content(shown, kContentFont, width), kContentFont};
    while (layout.lines.size() > kContentLinesAtFullSize && layout.fontSize > kSmallestContentFont) {
        layout.fontSize -= 1;
        layout.lines = wrapped_content(shown, layout.fontSize, width);
    }
    return layout;
}

engine::Menu* button(Solve& s, const std::string& image, int tag, engine::Vec2 at, float scale = 0.5f) {
    return s.create_button(image, kNormalOpacity, image, kPressedOpacity, scale, tag, at);
}

engine::Sprite* panel(Solve& s, const char* file, engine::Vec2 parked) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setGlobalZOrder(kSolvePanelDepth);
    sprite->setVisible(false);
    sprite->setPosition(parked);
    s.addChild(sprite);
    return sprite;
}

engine::Label* text(Solve& s, const std::string& line, float size, engine::Vec2 anchor, engine::Color4 colour,
                    engine::Vec2 at) {
    engine::Label* label = engine::Label::createWithTTF(line, kFont, size);
    label->setAnchorPoint(anchor);
    label->setTextColor(colour);
    label->setGlobalZOrder(kBoardTextDepth);
    label->setPosition(at);
    s.addChild(label);
    return label;
}

}  // namespace

void add_background(Solve& s) {
    for (int k = 0; k < 5; ++k) {
        engine::Sprite* tile = engine::Sprite::create("badak.png");
        tile->setAnchorPoint({0, 0});
        tile->setPosition(0, 800 - static_cast<float>(k) * tile->getContentSize().height);
        s.addChild(tile);
    }
}

void add_panels(Solve& s) {
    const engine::Size v = s.visible_size;
    const engine::Vec2 parked = parked_panel_position(v);
    s.fail_panel = panel(s, "fail.png", parked);
    s.success_panel = panel(s, "success.png", parked);
    s.half_panel = panel(s, "success_half.png", parked);
    s.msg_panel = panel(s, "msg_panel.png", put_away_message_panel_position(v));
    s.retry_panel = panel(s, "tryagain.png", parked);
}

void add_buttons(Solve& s) {
    const float w = s.visible_size.width;
    const float h = s.visible_size.height;
    // The rows below and above the board, measured from the window's centre.
    const float y1 = static_cast<float>(static_cast<int>(h / 2 - 290));
    const float y2 = static_cast<float>(static_cast<int>(h / 2 + 270));
    const DataSingleton* d = DataSingleton::getInstance();

    s.cancel_btn = button(s, "cancel_btn.png", kCancelTag, {w - 50, h - 50});
    s.next_btn = button(s, "next_btn.png", kNextTag, {w - 50, y1});
    s.reload_btn = button(s, "reload_btn.png", kReloadTag, {w - 110, y1});
    s.practice_btn = button(s, "practice_btn.png", kPracticeTag, {w - 50, y1});
    s.end_btn = button(s, "end_btn.png", kEndTag, {w - 50, y1});
    s.left2_btn = button(s, "left2_btn.png", kFirstMoveTag, {w - 350, y1});
    s.left_btn = button(s, "left_btn.png", kStepBackTag, {w - 290, y1});
    s.right_btn = button(s, "right_btn.png", kStepForwardTag, {w - 230, y1});
    s.right2_btn = button(s, "right2_btn.png", kLastMoveTag, {w - 170, y1});
    s.lecture_btn = button(s, "lecture_btn.png", kLectureTag, {40, y1});
    s.msg_ok_btn = button(s, "black_btn.png", kCloseAndRetryTag, {230, 26});
    if (d->cur_Vod.empty()) s.lecture_btn->setVisible(false);

    // The make-favourite button lies over the is-favourite one, which takes no touch until the
    // problem is a favourite.
    s.selected_favorite_btn = button(s, "selected_favorite_btn.png", kUnfavouriteTag, {50, h - 50}, 0.19f);
    s.selected_favorite_btn->setEnabled(false);
    s.select_favorite_btn = button(s, "select_favorite_btn.png", kMakeFavouriteTag, {50, h - 50}, 0.19f);
    if (isFavoriteText(engine::store().getString(kFavoriteIdxListKey), d->cur_QuestionIdx))
        show_favourite_state(s, true);

    for (const AnswerButtonSlot& slot : answer_button_slots(s.answer_results, s.answer_show_flags))
        s.answer_btns[slot.slot] =
            button(s, slot.image, kFirstAnswerTag + slot.slot, {w - 40 - 45.0f * static_cast<float>(slot.slot), y2});
}

void add_texts(Solve& s) {
    const DataSingleton* d = DataSingleton::getInstance();
    const engine::Size v = s.visible_size;
    const engine::Color4 white{255, 255, 255, 255};
    const std::string subject = labelText("#" + d->cur_QuestionIdx + " " + d->cur_Subject, "Subject");
    text(s, subject, subject_font(subject, v.width - 2 * kTextLeft), {0, 0}, {238, 222, 113, 255},
         {kTextLeft, v.height - 110});
    // Cut before splitting, so that a huge Content is never copied line by line.
    const std::vector<std::string> lines =
        split(labelText(d->cur_Content, "Content", kMaxLabelBytes * kMaxContentLines), ';');
    const ContentLayout content = layout_content(lines, v.width - 2 * kTextLeft);
    for (std::size_t j = 0; j < content.lines.size(); ++j)
        text(s, content.lines[j], content.fontSize, {0, 0}, white,
             {kTextLeft, v.height - 140 - (content.fontSize + 5) * static_cast<float>(j)});
    text(s, turn_caption(d->cur_QuestionOrd, d->cur_QuestionOrdResult), 30, {0.5f, 0.5f}, white,
         {v.width / 2, v.height - 50});
}

std::string turn_caption(const std::string& questionOrd, const std::string& questionOrdResult) {
    const bool lives = questionOrdResult == "1";
    if (questionOrd == "black") return lives ? "[흑선활]" : "[흑선백사]";
    return lives ? "[백선활]" : "[백선흑사]";
}
