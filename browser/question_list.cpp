// One page of the list: the thumbnails of its problems, each a card with an invisible button, a
// clipped miniature of the problem's corner of the board, its subject, a video mark and a badge
// with its solve count.
#include "browser/list.h"

#include "app/data_singleton.h"
#include "board/board_geometry.h"
#include "board/board_texts.h"
#include "browser/scroll_menu.h"
#include "catalogue/draw_depths.h"
#include "catalogue/stored_keys.h"
#include "catalogue/text.h"
#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// For a given page, create_question_list picks the slice of the selection to show and splits each
// problem's data into question_items, from which set_question builds one card and then turns on
// its stones. The sel_ lists are read at the same index, so they must run parallel. The clip nodes
// and stone_grids are members that each card overwrites, so after a page is built they refer to
// its last card. Callers must empty list_view and question_menus first when replacing a page.
constexpr const char* kStoneFiles[8] = {
    "black_stone.png", "black_semo_stone.png", "black_round_stone.png", "black_last_stone.png",
    "white_stone.png", "white_semo_stone.png", "white_round_stone.png", "white_last_stone.png",
};

// Where the board sits under the card's window and where its subject goes, by the problem's corner.
struct Placement {
    // The offset is measured from the centre of the clip window: -112 lowers the board so that its
    // upper part shows, and 112 raises it to show the lower part.
    float board_y;
    engine::Vec2 subject_anchor;
    engine::Vec2 subject_position;
};

// The corner's numeric value is the index, so the table must keep the order of the enum. An anchor
// x of 1 makes the subject end at its position and run leftwards, while 0 makes it start there.
Placement placement(Corner corner) {
    static constexpr Placement placements[] = {
        {-112, {1, 1}, {700, 440}}, {-112, {0, 1}, {50, 440}}, {112, {1, 1}, {700, 320}}, {112, {0, 1}, {50, 320}}};
    return placements[static_cast<int>(corner)];
}

// The grid of `stone` in List::stone_grids: the black kinds come first, in StoneKind order.
int gridOf(const NamedStone& stone) {
    // The result must also match the order of kStoneFiles, since set_question fills grid n with
    // pictures from file n. Each colour's base is therefore the place where its four files begin.
    return (stone.colour == Colour::Black ? List::Black : List::White) + static_cast<int>(stone.kind);
}

}  // namespace

void List::create_question_list(int page) {
    DataSingleton* shared = DataSingleton::getInstance();
    // MenuDialog::create_buttons divides by this shared size to get its page count.
    shared->list_page_size = page_size;
    // The page is stored before the checks below, so it is remembered even when there is nothing
    // to show. A tab without a key stores nothing.
    if (const char* key = pageKeyForTab(shared->tab_mode)) engine::store().setInt(key, page);

    const int count = static_cast<int>(sel_QuestionData.size());
    if (count < page_size) page_size = count;
    // An empty selection has just brought page_size down to 0, and a page below 1 would give a
    // negative starting index.
    if (page_size < 1 || page < 1) return;

    const int end = std::min(shared->question_count, count);
    // With 12 problems at 5 a page, page 3 starts at index 10 and stops at 12, filling slots 0 and
    // 1. The index runs over the whole selection while the slot starts again at 0 on each page.
    for (int index = page_size * (page - 1), slot = 0; index < end && slot < page_size; ++index, ++slot) {
        // set_question takes its stones from this member, not from a parameter, so it must be
        // filled before the call.
        question_items = split(sel_QuestionData[index], ',');
        set_question(slot, index, sel_Subject[index]);
        question_items.clear();
    }
}

void List::set_question(int slot, int index, const std::string& subject) {
    if (index < 0 || index >= static_cast<int>(sel_QuestionIdx.size())) return;
    // Cards go downwards 250 apart: slot 0 is at 3150 and slot 4 at 2150.
    const float y = 3150.0f - 250.0f * static_cast<float>(slot);

    engine::Sprite* card = engine::Sprite::create("matchopp.png");
    card->setPosition(240, y);
    card->setGlobalZOrder(kCardDepth);
    card->setOpacity(255);
    list_view->addChild(card);

    // The button is tagged with the problem's index in the selection, not its slot, so the tag
    // means the same problem whatever page is on show.
    ScrollMenu* button = create_button("thumbnail_mask.png", 0, "thumbnail_mask.png", 20, 1.0f, index, {240, y});
    question_menus.push_back(button);
    list_view->addChild(button);

    thumb_clip_outer = engine::ClippingNode::create();
    engine::Sprite* board = engine::Sprite::create("badukpan.png");
    board->setScale(0.59f);

    engine::Label* title =
        engine::Label::createWithTTF(labelText(subject, "Subject"), "fonts/bongothic-Medium.ttf", 30);
    title->setTextColor({0, 0, 0, 255});
    title->setGlobalZOrder(kBoardTextDepth);
    board->addChild(title);

    engine::Sprite* video = engine::Sprite::create("vod_icon.png");
    video->setScale(0.05f);
    video->setGlobalZOrder(kCardBadgeDepth);
    video->setAnchorPoint({0, 0});
    video->setPosition(10, 200);
    video->setVisible(!sel_Vod[index].empty());
    card->addChild(video);

    if (const int solved = solveCount(sel_QuestionIdx[index]); solved >= 1) {
        engine::Sprite* badge = engine::Sprite::create("badge_red.png");
        badge->setScale(0.6f);
        badge->setGlobalZOrder(kCardBadgeDepth);
        badge->setAnchorPoint({0, 0});
        badge->setPosition(430, 210);
        card->addChild(badge);
        engine::Label* number = engine::Label::createWithTTF(std::to_string(solved), "fonts/bongothic_bold.ttf", 25);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(26, 26);
        number->setTextColor({255, 255, 255, 255});
        number->setGlobalZOrder(kCardBadgeNumberDepth);
        badge->addChild(number);
    }

    const Placement place = placement(corner_of(sel_Location[index]));
    board->setPosition(0, place.board_y);
    title->setAnchorPoint(place.subject_anchor);
    title->setPosition(place.subject_position);

    engine::Sprite* mask = engine::Sprite::create("thumbnail_mask.png");
    mask->setPosition(0, 0);
    thumb_clip_inner = engine::ClippingNode::create(mask);
    thumb_clip_inner->setInverted(false);
    thumb_clip_inner->setAlphaThreshold(0);
    thumb_clip_inner->addChild(board);
    // The inner node cuts the board to the mask's shape, and the outer node uses that cut result
    // both as its stencil and as its content. The board's position is therefore relative to the
    // card's centre, where the outer node is placed.
    thumb_clip_outer->setStencil(thumb_clip_inner);
    thumb_clip_outer->addChild(thumb_clip_inner);
    thumb_clip_outer->setGlobalZOrder(kBoardClipDepth);
    const engine::Size card_size = card->getContentSize();
    thumb_clip_outer->setPosition(card_size.width / 2, card_size.height / 2);
    card->addChild(thumb_clip_outer);

    std::array<const engine::CachedImage*, 8> stone_images;
    // The images are looked up once per card here, because the loops below make 19 * 19 * 8 = 2888
    // sprites from them.
    for (int kind = 0; kind < 8; ++kind) stone_images[kind] = &engine::cachedImage(kStoneFiles[kind]);
    for (int r = 0; r <= 18; ++r)
        for (int c = 0; c <= 18; ++c) {
            const engine::Vec2 at = point_position({r, c});
            for (int kind = 0; kind < 8; ++kind) {
                engine::Sprite* stone = engine::Sprite::create(*stone_images[kind]);
                stone->setPosition(at);
                stone->setScale(kStoneScale);
                stone->setVisible(false);
                board->addChild(stone, 0);
                // Each point gets a hidden sprite of every kind, so placing a stone later is only
                // a matter of making the right one visible.
                stone_grids[kind][r][c] = stone;
            }
        }

    // Items that do not read as a stone are skipped. The others go straight to their sprite by
    // grid, row and column, so this must follow the loops that fill stone_grids.
    for (const std::string& item : question_items) {
        const auto stone = read_named_stone(item);
        if (!stone) continue;
        engine::Sprite* shown = stone_grids[gridOf(*stone)][stone->point.row][stone->point.column];
        shown->setVisible(true);
        shown->setTag(-1);
    }
}
