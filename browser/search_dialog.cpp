// The search dialog's panel and the lookup of the typed number.
#include "browser/search_dialog.h"

#include "app/data_singleton.h"
#include "browser/list.h"
#include "browser/scroll_menu.h"
#include "catalogue/draw_depths.h"
#include "catalogue/text.h"
#include "engine/message_box.h"
#include "engine/sprite.h"
#include "engine/text_field.h"

// The selection's numbers are copied when the dialog is built, and the typed text is looked up in
// that copy. A position found there is handed to the list scene as the index of the problem to
// open, so the copy must keep the selection's order.
bool SearchDialog::init() {
    if (!init_frame(visible_size)) return false;
    search_idx_list = split(DataSingleton::getInstance()->selected_idx_list, ',');
    add_cancel_button();

    engine::Sprite* panel = add_panel("search_panel.png");

    search_field = engine::TextField::create("#문제번호 입력", "fonts/bongothic-Normal.ttf", 30);
    search_field->setPosition(200, 110);
    search_field->setMaxLengthEnabled(true);
    search_field->setMaxLength(kMaxCharacters);
    search_field->setTextColor({0, 0, 0, 255});
    search_field->setGlobalZOrder(kDialogFieldDepth);
    panel->addChild(search_field);

    panel->addChild(create_hit_area(kFindTag, {200, 30}));
    return true;
}

void SearchDialog::menuItemCallback(engine::Node* sender) {
    switch (sender->getTag()) {
    case kCancelTag:
        hideDialog();
        return;
    case kFindTag:
        search();
        return;
    default:
        return;
    }
}

void SearchDialog::search() {
    const std::string text = search_field->getString();
    // The comparison is between whole strings, so a number typed with extra leading zeros fails
    // unless the selection spells it that way. After a miss the dialog stays open for another try.
    if (!inArray(text, search_idx_list)) {
        engine::showMessageBox("Nothing question!", "ALERT");
        search_field->setString("");
        return;
    }
    // The text matched exactly; the problem opened is the first whose number reads the same.
    const int value = leadingInt(text);
    // The loop needs no end test: the text is known to be in the list, and its own entry has the
    // same value. If 012 stood before 12, typing 12 would stop at 012.
    std::size_t index = 0;
    while (leadingInt(search_idx_list[index]) != value) ++index;
    // Without a list scene the search just closes the dialog.
    if (List* list = list_scene()) list->show_question(static_cast<int>(index));
    hideDialog();
}

void SearchDialog::hideDialog() { close_frame(); }
