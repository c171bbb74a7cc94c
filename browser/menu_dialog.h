// The page picker: one numbered button per page of the selection, four to a row and the last
// page first, each showing whether it is the page on show, how many of its problems are solved,
// and a check mark when all are. Choosing a page rebuilds the list on it.
#pragma once

#include "browser/dialog_frame.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

class MenuDialog : public DialogFrame {
public:
    // Room for page buttons: a larger selection gets buttons for its first pages only.
    static constexpr int kMaxPages = 5000;
    // Entries of page_idx_list that one page button covers.
    static constexpr int kEntriesPerPage = 5;

    MenuDialog() = default;
    struct Closed {};
    explicit MenuDialog(Closed) : closed_init_(true) {}

    static MenuDialog* create();
    // The list scene's picker: closed, it is its hidden shade alone, and the first opening
    // builds the rest (every opening rebuilds the dialog from the stored values anyway), so a
    // list build does not make thousands of page buttons nobody sees.
    static MenuDialog* createClosed();
    bool init() override;
    void create_buttons();
    void menuItemCallback(engine::Node* sender) override;
    // Closes; a code of 1 or more is a page button's tag, whose page then replaces the list's.
    void hideDialog(int code);

    engine::ScrollView* page_view = nullptr;
    std::vector<std::string> page_idx_list;  // the selection's numbers, padded to fives, last first
    std::array<ScrollMenu*, kMaxPages> page_menus{};
    float page_count = 0;

protected:
    bool blocks_top_panel() const override { return false; }

private:
    // Puts the stored LIST page in view.
    void jump_to_current_page();
    // The bars above and below the grid, with the cancel and scroll buttons.
    void create_bars();
    // The node that holds grid row `row` of `rows` (made in order from row 0), in the page view.
    engine::Node* page_row(int row, int rows);
    // Grid position k for page p in its row: its pictures, button, number and badge.
    void create_page_button(engine::Node& row, int k, int p, int rows, int shown_page);

    static constexpr int kRowsPerBlock = 32;
    bool closed_init_ = false;  // the next init stops at the shade (once)
    engine::Node* page_block = nullptr;  // the block page_row adds rows to
};
