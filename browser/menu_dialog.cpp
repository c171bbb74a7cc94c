// The page picker: the padded, reversed number list, the page grid with its badges, the scroll
// buttons, and closing onto a chosen page.
#include "browser/menu_dialog.h"

#include "app/data_singleton.h"
#include "browser/button.h"
#include "browser/list.h"
#include "catalogue/draw_depths.h"
#include "catalogue/effect_sound.h"
#include "catalogue/stored_keys.h"
#include "catalogue/text.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Each full init reads the selection again, turns it into page_idx_list and then builds the grid
// from it, so the list must be ready before create_buttons runs. Page numbers fall as grid
// positions rise, which is why the number list is reversed to match. A page button carries its
// page in its tag: menuItemCallback passes the tag to hideDialog, which takes the page back out
// and has the list scene rebuild itself. page_count is shared by the grid, the solve counts and
// the jump to the current page.
constexpr const char* kNumberFont = "fonts/bongothic-Normal.ttf";
constexpr const char* kFiller = "999999";

engine::Sprite* gridSprite(const char* file, engine::Vec2 at, float depth) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(at);
    s->setGlobalZOrder(depth);
    return s;
}

engine::Label* whiteNumber(int n, engine::Vec2 at, float depth) {
    engine::Label* label = engine::Label::createWithTTF(std::to_string(n), kNumberFont, 25);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(at);
    label->setGlobalZOrder(depth);
    return label;
}

engine::ScrollView* bar(engine::Size size, engine::Vec2 at) {
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize(size);
    view->setGlobalZOrder(kPagePickerBarDepth);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(at);
    return view;
}

}  // namespace

MenuDialog* MenuDialog::create() { return make_dialog<MenuDialog>(); }

MenuDialog* MenuDialog::createClosed() { return make_dialog<MenuDialog>(Closed{}); }

bool MenuDialog::init() {
    engine::Size visible;
    if (!init_frame(visible)) return false;
    // The exchange clears the flag as it reads it, so a picker made closed stops here once, with
    // only its frame, and the next init goes on to build the rest.
    if (std::exchange(closed_init_, false)) return true;
    page_idx_list = split(DataSingleton::getInstance()->selected_idx_list, ',');
    while (page_idx_list.size() % kEntriesPerPage != 0) page_idx_list.emplace_back(kFiller);
    // The fillers were added at the end, so reversing puts them in front, with the last page. With
    // 12 numbers, three fillers make 15 entries; the first five are then three fillers, the 12th
    // number and the 11th, which is page 3.
    std::reverse(page_idx_list.begin(), page_idx_list.end());
    create_buttons();

    engine::Sprite* strip = engine::Sprite::create("thumbnail_mask.png");
    strip->setAnchorPoint({0, 0});
    strip->setPosition(0, 940);
    strip->setScaleX(1.5f);
    strip->setGlobalZOrder(kPageStripDepth);
    addChild(strip);
    return true;
}

void MenuDialog::create_bars() {
    const float W = dialog_size.width, H = dialog_size.height;
    engine::ScrollView* top = bar({W, 130}, {W / 2, H});
    addChild(top, kButtonBarOrder);
    auto button = [&](const char* image, int tag, float x) {
        ScrollMenu* menu = create_button(image, 250, image, 200, 0.6f, tag, {x, 25});
        top->addChild(menu);
        return menu;
    };
    cancel_menu = button("cancel_btn.png", kCancelTag, 400);
    button("tobottom_btn.png", kToBottomTag, 310);
    button("totop_btn.png", kToTopTag, 190);
    button("tobutton_btn.png", kToCurrentTag, 70);
}

void MenuDialog::create_buttons() {
    const float W = dialog_size.width, H = dialog_size.height;
    create_bars();

    const DataSingleton* shared = DataSingleton::getInstance();
    // The division is done in float so that a part page still counts: 12 problems at 5 a page give
    // 2.4, rounded up to 3. A page size of zero gives no pages instead of a division by zero.
    page_count =
        shared->list_page_size > 0
            ? std::ceil(static_cast<float>(shared->question_count) / static_cast<float>(shared->list_page_size))
            : 0;
    // The cut keeps every grid position inside page_menus, which has kMaxPages slots.
    const int grid_pages = std::min(static_cast<int>(page_count), kMaxPages);
    // Adding 3 rounds up to whole rows of four: 9 pages give 12 / 4 = 3 rows, the last holding one
    // button.
    const int rows = (grid_pages + 3) / 4;

    page_view = engine::ScrollView::create();
    page_view->setContentSize({W, H - 200});
    page_view->setGlobalZOrder(kPageGridDepth);
    page_view->setOpacity(255);
    page_view->setAnchorPoint({0.5f, 0.5f});
    page_view->setPosition(W / 2, H / 2 + 30);
    page_view->setDirection(engine::ScrollView::Direction::Vertical);
    page_view->setBounceEnabled(true);
    page_view->setTouchEnabled(true);
    page_view->setInnerContainerSize({W, H + 100.0f * rows - 400});
    addChild(page_view, kScrollAreaOrder);

    const char* key = pageKeyForTab(shared->tab_mode);
    // This is the page create_question_list stored for the same tab. A tab without a key gives 0,
    // which marks no button because pages start at 1.
    const int shown_page = key ? engine::store().getInt(key) : 0;
    page_menus.fill(nullptr);
    engine::Node* row = nullptr;
    // Position 0 gets the highest page and the final position gets page 1. A new row node starts
    // at every fourth position, so rows are made in the order page_row needs.
    for (int k = 0; k < grid_pages; ++k) {
        if (k % 4 == 0) row = page_row(k / 4, rows);
        create_page_button(*row, k, grid_pages - k, rows, shown_page);
    }

    jump_to_current_page();
    addChild(bar({W, 300}, {W / 2, 0}), kButtonBarOrder);
}

engine::Node* MenuDialog::page_row(int row, int rows) {
    // A row's pictures stand within 50 points of its centre line, its badges 30 above that; the
    // bounds let a frame pass over the rows scrolled out of sight without a look. Rows go in
    // blocks with bounds of their own, so that a frame looks at a few blocks and the rows of the
    // ones on show rather than at each of thousands of rows.
    auto centre = [rows](int r) { return 100.0f * static_cast<float>(rows - r) + 500; };
    // The block made here stays in page_block for the rows that follow, so a row made out of order
    // would land in the wrong block. The bounds run from 60 below the block's lowest row to 90
    // above its highest: with 40 rows, block 0 has centres from 1400 to 4500 and bounds from 1340
    // to 4590.
    if (row % kRowsPerBlock == 0) {
        const int last = std::min(row + kRowsPerBlock, rows) - 1;
        page_block = new engine::Node;
        page_block->setDrawBounds({0, centre(last) - 60, dialog_size.width, centre(row) - centre(last) + 150});
        page_view->addChild(page_block);
    }
    auto* node = new engine::Node;
    node->setDrawBounds({0, centre(row) - 60, dialog_size.width, 150});
    page_block->addChild(node);
    return node;
}

void MenuDialog::create_page_button(engine::Node& row, int k, int p, int rows, int shown_page) {
    // Columns are 100 apart and rows count down from the top. With 3 rows, position 5 is column 1
    // of row 1, at x 190 and y 700; the y must agree with the centre that page_row uses for its
    // bounds.
    const engine::Vec2 at{90.0f + 100.0f * static_cast<float>(k % 4), 100.0f * static_cast<float>(rows - k / 4) + 500};
    engine::Sprite* solved_picture = gridSprite("number_btn.png", at, kPageButtonDepth);
    solved_picture->setVisible(false);
    engine::Sprite* unsolved_picture = gridSprite("notsolved_number_btn.png", at, kPageButtonDepth);
    engine::Sprite* selected_picture = gridSprite("number_selected_btn.png", at, kPageButtonDepth);
    selected_picture->setVisible(p == shown_page);
    for (engine::Sprite* s : {solved_picture, unsolved_picture, selected_picture}) row.addChild(s);

    // The page travels in the tag as an offset from kPageTagBase, and hideDialog subtracts the
    // same base.
    page_menus[k] = create_button("number_black_btn.png", 0, "number_black_btn.png", 20, 1.0f, kPageTagBase + p, at);
    row.addChild(page_menus[k]);

    // Entries run five to a page from the last page on, so page p starts where the pages above it end.
    const std::size_t first = static_cast<std::size_t>(static_cast<int>(page_count) - p) * kEntriesPerPage;
    // The upper limit stops at the end of the list, and a start beyond it makes the loop below run
    // zero times. With 12 problems on 3 pages, page 1 starts at (3 - 1) * 5 = 10 and ends at 15.
    const std::size_t last = std::min(first + kEntriesPerPage, page_idx_list.size());
    int solved = 0;
    for (std::size_t e = first; e < last; ++e) solved += solveCount(page_idx_list[e]) > 0;

    row.addChild(whiteNumber(p, at, kPageButtonDepth));
    const int page_size = DataSingleton::getInstance()->list_page_size;
    const engine::Vec2 corner{at.x + 30, at.y + 30};
    // A page with no solves gets no badge, a part-solved one gets its count, and a count equal to
    // the page size gets the check mark. The page size is above zero here, since otherwise
    // page_count is 0 and no button is made, so an unsolved page cannot match the last case.
    if (solved >= 1 && solved < page_size) {
        engine::Sprite* badge = gridSprite("badge_red.png", corner, kPageBadgeDepth);
        badge->setScale(0.6f);
        row.addChild(badge);
        row.addChild(whiteNumber(solved, corner, kPageBadgeNumberDepth));
    } else if (solved == page_size) {
        solved_picture->setVisible(true);
        unsolved_picture->setVisible(false);
        engine::Sprite* check = gridSprite("badge_green_check.png", corner, kPageBadgeDepth);
        check->setScale(0.6f);
        row.addChild(check);
    }
}

void MenuDialog::jump_to_current_page() {
    // Without pages there is nothing to jump to, and the division below would be by zero.
    if (page_count <= 0) return;
    const float now = static_cast<float>(engine::store().getInt(kNowPageKey));
    // High pages stand at the top, so the percentage falls as the page number rises: page 3 of 12
    // gives 95 - 25 = 70, page 9 gives 20.
    page_view->jumpToPercentVertical(95 - 100 * now / page_count);
}

void MenuDialog::menuItemCallback(engine::Node* sender) {
    play_click();
    const int tag = sender->getTag();
    switch (tag) {
    case kCancelTag:
        hideDialog(0);
        return;
    case kToTopTag:
        page_view->scrollToTop(0.5f, false);
        return;
    case kToBottomTag:
        page_view->scrollToBottom(0.5f, false);
        return;
    case kToCurrentTag:
        jump_to_current_page();
        return;
    default:
        // Tags below the page range that no case handles are ignored, so hideDialog gets either 0
        // or a page tag from here.
        if (tag < kPageTagBase) return;
        play_click();
        hideDialog(tag);
    }
}

void MenuDialog::hideDialog(int code) {
    close_frame();
    List* list = list_scene();
    if (code < 1 || !list) return;
    // The old cards leave the view and their button pointers leave question_menus before the new
    // page is built, because create_question_list only adds to both. Skipping either would mix the
    // two pages.
    list->list_view->removeAllChildren();
    list->question_menus.clear();
    list->create_question_list(code - kPageTagBase);
}
