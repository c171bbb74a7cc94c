// The problem browser scene: a fixed top bar (four tabs, sound settings, level, search, page
// picker) over a scrolling list of one page of problem thumbnails, and the four dialogs that the
// top bar opens. Every tab change builds a new scene.
#pragma once

#include "catalogue/button_tags.h"
#include "catalogue/selection.h"
#include "engine/geometry.h"
#include "engine/scene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ClippingNode;
class Label;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class ScrollMenu;
class MenuDialog;
class SettingDialog;
class SettingGradeDialog;
class SearchDialog;

class List : public engine::Scene, public CatalogueColumns {
public:
    using Grid = std::array<std::array<engine::Sprite*, 19>, 19>;

    // The stone kinds of a thumbnail, in the order of `stone_grids`.
    enum StoneGrid { Black, BlackSemo, BlackRound, BlackLast, White, WhiteSemo, WhiteRound, WhiteLast };

    // A new, initialised scene, or null when it cannot be set up.
    static std::shared_ptr<List> createScene();
    List();
    ~List() override;
    bool init() override;
    std::string sceneName() const override { return "List"; }
    // Escape presses the open dialog's cancel button.
    void keyPressed(engine::Key key) override;

    void create_top_menu();
    ScrollMenu* create_button(const std::string& normalImage, int normalOpacity, const std::string& selectedImage,
                              int selectedOpacity, float scale, int tag, engine::Vec2 position);
    void create_set_dialog();
    void ButtonCallback(engine::Node* sender);
    // Switches every button of the scene; the music follows "background_sound" whatever `enabled`.
    void button_enable(bool enabled);

    // Builds page `page` (from 1) of the selection into list_view; page 0 builds nothing.
    void create_question_list(int page);
    // Draws thumbnail `slot` (0 to 4) of problem `index` from question_items.
    void set_question(int slot, int index, const std::string& subject);
    // Hands problem `index` of the selection over and opens the solve scene on it.
    void show_question(int index);

    std::array<Grid, 8> stone_grids{};
    std::array<engine::Sprite*, 4> tab_checks{};  // LIST, FAVORITE, HISTORY, RANDOM
    std::array<engine::Label*, 4> tab_labels{};
    std::vector<std::string> question_items;
    std::vector<ScrollMenu*> top_menus;
    std::vector<ScrollMenu*> question_menus;
    engine::Size win_size;
    engine::ClippingNode* thumb_clip_outer = nullptr;
    engine::ClippingNode* thumb_clip_inner = nullptr;
    ScrollMenu* more_menu = nullptr;
    ScrollMenu* search_menu = nullptr;
    ScrollMenu* set_menu = nullptr;
    std::array<ScrollMenu*, 4> tab_menus{};  // LIST, FAVORITE, HISTORY, RANDOM
    ScrollMenu* level_menu = nullptr;
    engine::ScrollView* list_view = nullptr;
    engine::ScrollView* top_panel = nullptr;
    engine::ScrollView* bottom_panel = nullptr;
    std::int32_t page_size = 5;
    MenuDialog* menu_dialog = nullptr;
    SettingDialog* setting_dialog = nullptr;
    SettingGradeDialog* setting_grade_dialog = nullptr;
    SearchDialog* search_dialog = nullptr;

private:
    void highlight_tab();
    void show_empty_tab_hint();
    void open_random_problem();
};
