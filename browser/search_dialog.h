// The search dialog: the player types a problem number; a number of the selection on show opens
// that problem, any other text gets a message and an empty field.
#pragma once

#include "browser/dialog_frame.h"

#include <string>
#include <vector>

namespace engine {
class TextField;
}

class SearchDialog : public DialogFrame {
public:
    static constexpr int kMaxCharacters = 10;

    bool init() override;
    void menuItemCallback(engine::Node* sender) override;
    void search();
    void hideDialog();

    engine::Size visible_size;
    std::vector<std::string> search_idx_list;
    engine::TextField* search_field = nullptr;
};
