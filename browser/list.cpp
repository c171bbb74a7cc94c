// The list scene: its creation, the top bar with the tab highlight, the dialogs, the button
// handler and the switching of every button while a dialog is open.
#include "browser/list.h"

#include "app/data_singleton.h"
#include "bridge/game_sharing.h"
#include "browser/button.h"
#include "browser/menu_dialog.h"
#include "browser/search_dialog.h"
#include "browser/setting_dialog.h"
#include "browser/setting_grade_dialog.h"
#include "catalogue/draw_depths.h"
#include "catalogue/effect_sound.h"
#include "catalogue/handover.h"
#include "catalogue/page.h"
#include "catalogue/scene_change.h"
#include "catalogue/sound_files.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "engine/audio.h"
#include "engine/buttons.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace {

// Builds the browser scene and routes its button presses. init starts the music, borrows the
// selection, then lays out the top bar, the scroll area with one page of problems and the dialogs.
// After that ButtonCallback decides by tag whether to open a dialog, rebuild the scene for another
// tab or move on to the solve scene. The current tab is kept in DataSingleton's tab_mode, outside
// the scene, so the next scene can read it while it is being built.
constexpr const char* kTabFont = "fonts/bongothic_bold.ttf";

// Tabs in the order of tab_checks, tab_labels and tab_menus.
struct Tab {
    const char* caption;
    float x;
    int tag;
};
constexpr Tab kTabs[4] = {{"LIST", 62, kTabList},
                          {"FAVORITE", 180, kTabFavorite},
                          {"HISTORY", 300, kTabHistory},
                          {"RANDOM", 420, kTabRandom}};

// Any level other than 3 and 1 gets the intermediate picture, so an unexpected stored value still
// yields a button.
const char* levelButtonImage(int level) {
    switch (level) {
    case 3:
        return "beginner_btn.png";
    case 1:
        return "advanced_btn.png";
    default:
        return "intermediate_btn.png";
    }
}

engine::ScrollView* panel(engine::Size size, engine::Vec2 position) {
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize(size);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(position);
    view->setGlobalZOrder(kBottomBandDepth);
    view->setScrollBarEnabled(false);
    return view;
}

void startMusic() {
    engine::Audio& audio = engine::audio();
    audio.setMusicVolume(0.2f);
    // As an unsigned number a negative draw becomes a large positive one, so the remainder is a
    // valid index. kMusicFiles must not be empty.
    audio.playMusic(kMusicFiles[static_cast<unsigned>(engine::seedAndDraw()) % kMusicFiles.size()], true);
    // The track is started even when the sound is switched off, so that button_enable has
    // something to resume later.
    if (engine::store().getInt(kBackgroundSoundKey) == kSwitchOff) audio.pauseMusic();
}

}  // namespace

std::shared_ptr<List> List::createScene() {
    auto scene = std::make_shared<List>();
    if (!scene->init()) return nullptr;
    return scene;
}

List::List() : win_size(engine::SceneRunner::instance().visibleSize()) {}

// Also runs when init gave up before borrowSelection, so this call can come without a borrow
// before it.
List::~List() { giveBackSelection(*this); }

bool List::init() {
    if (!engine::Scene::init()) return false;
    startMusic();

    for (int i = 0; i < 5; ++i) {
        engine::Sprite* tile = engine::Sprite::create("badak.png");
        tile->setAnchorPoint({0, 0});
        // The tiles are stacked downwards from y 800: with a tile 200 high, their lower edges lie
        // at 800, 600, 400, 200 and 0.
        tile->setPosition(0, 800 - i * tile->getContentSize().height);
        addChild(tile);
    }

    // create_top_menu reads the stored level to choose a button picture, so the repair has to come
    // first.
    repairLevel();
    borrowSelection(*this);
    create_top_menu();

    list_view = engine::ScrollView::create();
    list_view->setContentSize({win_size.width, 800});
    list_view->setOpacity(255);
    list_view->setAnchorPoint({0.5f, 0.5f});
    list_view->setPosition(win_size.width / 2, win_size.height / 2);
    list_view->setDirection(engine::ScrollView::Direction::Vertical);
    list_view->setBounceEnabled(true);
    list_view->setTouchEnabled(true);
    list_view->setInnerContainerSize({win_size.width, win_size.height + 2402.5f});
    addChild(list_view, kScrollAreaOrder);

    // list_view must exist by now, because the page is built into it. Without a page the scroll
    // area stays empty.
    if (const auto page = settlePage(*this, page_size)) create_question_list(*page);
    if (sel_QuestionIdx.empty()) show_empty_tab_hint();
    create_set_dialog();

    // Set before the call below, which takes no argument and reads its text from here.
    DataSingleton::getInstance()->host_message = "showbanner#";
    GameSharing::broadcastMessage();
    return true;
}

void List::keyPressed(engine::Key key) {
    if (key == engine::Key::Back) engine::pressButton(kCancelTag);
}

void List::show_empty_tab_hint() {
    // A new player's FAVORITE and HISTORY tabs are empty; say what fills them.
    struct Hint {
        const char* korean;
        const char* english;
    };
    const std::int32_t tab = DataSingleton::getInstance()->tab_mode;
    const Hint hint = tab == kTabFavorite
                          ? Hint{"문제의 별을 누르면 여기에 모입니다", "Tap the star on a problem to keep it here"}
                      : tab == kTabHistory ? Hint{"푼 문제가 여기에 나타납니다", "Problems you solve appear here"}
                                           : Hint{nullptr, nullptr};
    if (!hint.korean) return;
    const std::pair<const char*, float> lines[] = {{hint.korean, 22}, {hint.english, 18}};
    // In a window 800 high the Korean line is placed at 440 and the English one at 406.
    float y = win_size.height / 2 + 40;
    for (const auto& [text, size] : lines) {
        engine::Label* line = engine::Label::createWithTTF(text, "fonts/bongothic-Medium.ttf", size);
        line->setTextColor({226, 232, 228, 255});
        line->setPosition(win_size.width / 2, y);
        addChild(line, kHintLineOrder);
        y -= 34;
    }
}

void List::create_top_menu() {
    const float W = win_size.width;
    auto band = [this](float y, float depth) {
        engine::Sprite* s = engine::Sprite::create("badak.png");
        s->setAnchorPoint({0, 0});
        s->setPosition(0, y);
        s->setGlobalZOrder(depth);
        addChild(s);
    };
    band(800, kTopBandDepth);
    band(-150, kBottomBandDepth);

    // The panel is centred on the window's top edge, so its upper half lies off screen. In a
    // window 960 high it spans 810 to 1110, and the bar at y 60 inside it starts at 870.
    top_panel = panel({W, 300}, {W / 2, win_size.height});
    addChild(top_panel);
    bottom_panel = panel({W, 200}, {W / 2, 0});
    bottom_panel->setOpacity(0);
    addChild(bottom_panel);

    engine::Sprite* bar = engine::Sprite::create("top_menu.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 60);
    bar->setGlobalZOrder(kTopBarDepth);
    top_panel->addChild(bar);

    for (int i = 0; i < 4; ++i) {
        tab_checks[i] = engine::Sprite::create("top_menu_check.png");
        tab_checks[i]->setPosition(kTabs[i].x, 55);
        tab_checks[i]->setGlobalZOrder(kTabCheckDepth);
        // Provisional: highlight_tab, called at the end of this method, hides all four marks and
        // picks the right one.
        tab_checks[i]->setVisible(i == 0);
        bar->addChild(tab_checks[i]);

        tab_labels[i] = engine::Label::createWithTTF(kTabs[i].caption, kTabFont, 20);
        tab_labels[i]->setPosition(kTabs[i].x, 26);
        tab_labels[i]->setGlobalZOrder(kTabLabelDepth);
        bar->addChild(tab_labels[i]);
    }
    // These buttons are invisible until pressed, when they show at opacity 20. They belong to the
    // panel and not to the bar, so y 100 here is y 40 in the bar, between the caption at 26 and
    // the mark at 55.
    for (int i = 0; i < 4; ++i) {
        tab_menus[i] =
            create_button("top_menu_btn.png", 0, "top_menu_btn.png", 20, 1.0f, kTabs[i].tag, {kTabs[i].x, 100});
        top_panel->addChild(tab_menus[i]);
    }

    // `x` is measured from the right edge: in a window 480 wide, 90 puts the settings button at
    // 390 and 390 puts the page picker at 90.
    auto rightButton = [&](const char* image, float x, int tag) {
        ScrollMenu* menu = create_button(image, 250, image, 200, 0.5f, tag, {W - x, 30});
        top_panel->addChild(menu);
        return menu;
    };
    set_menu = rightButton("set_btn.png", 90, kSoundSettingsTag);
    level_menu = rightButton(levelButtonImage(engine::store().getInt(kLevelKey)), 190, kLevelTag);
    search_menu = rightButton("search_btn.png", 290, kSearchTag);
    more_menu = rightButton("more_btn.png", 390, kPagePickerTag);

    // button_enable switches the menus in this list, so a new top bar button has to be added here
    // or it would stay on while a dialog is open.
    top_menus = {tab_menus[0], tab_menus[1], tab_menus[2], tab_menus[3], set_menu, level_menu, search_menu, more_menu};
    highlight_tab();
}

void List::highlight_tab() {
    for (int i = 0; i < 4; ++i) {
        tab_labels[i]->setTextColor({255, 255, 255, 255});
        tab_checks[i]->setVisible(false);
    }
    const std::int32_t tab = DataSingleton::getInstance()->tab_mode;
    // RANDOM is left out, so no tab is marked while tab_mode is kTabRandom. kTabNone counts as
    // LIST.
    for (int i = 0; i < 3; ++i)
        if (tab == kTabs[i].tag || (i == 0 && tab == kTabNone)) {
            tab_labels[i]->setTextColor({0, 0, 0, 255});
            tab_checks[i]->setVisible(true);
        }
}

ScrollMenu* List::create_button(const std::string& normalImage, int normalOpacity, const std::string& selectedImage,
                                int selectedOpacity, float scale, int tag, engine::Vec2 position) {
    return make_button({normalImage, normalOpacity, selectedImage, selectedOpacity, scale}, tag, position, kTopBarDepth,
                       [this](engine::Node* sender) { ButtonCallback(sender); });
}

void List::create_set_dialog() {
    menu_dialog = MenuDialog::createClosed();
    setting_dialog = SettingDialog::create();
    setting_grade_dialog = SettingGradeDialog::create();
    search_dialog = make_dialog<SearchDialog>();
    const std::pair<engine::Node*, int> dialogs[] = {
        {menu_dialog, 14}, {setting_dialog, 38}, {setting_grade_dialog, 26}, {search_dialog, 27}};
    // Being a child of this scene is what lets a dialog find it again through getParent. A dialog
    // that could not be made stays null and is skipped.
    for (const auto& [dialog, tag] : dialogs)
        if (dialog) addChild(dialog, 100, tag);
}

void List::ButtonCallback(engine::Node* sender) {
    play_click();
    const int tag = sender->getTag();
    auto open = [this](DialogFrame* dialog) {
        // A dialog that could not be made leaves its button without effect.
        if (!dialog) return;
        dialog->showDialog(0);
        // This reaches only the scene's own menus, so the buttons of the dialog just opened keep
        // working. close_frame switches the scene's menus on again.
        button_enable(false);
    };
    switch (tag) {
    case kPagePickerTag:
        open(menu_dialog);
        return;
    case kLevelTag:
        open(setting_grade_dialog);
        return;
    case kSearchTag:
        open(search_dialog);
        return;
    case kSoundSettingsTag:
        open(setting_dialog);
        return;
    case kTabList:
    case kTabFavorite:
    case kTabHistory:
        // Must be stored before the change of scene, since the new List reads it for its highlight
        // and its hint.
        DataSingleton::getInstance()->tab_mode = tag;
        changeScene(SceneChange::TabToList);
        return;
    case kTabRandom:
        open_random_problem();
        return;
    default:
        // A thumbnail's tag is passed on as its problem index. The tags handled above must
        // therefore lie outside 0 to kLastThumbnailTag, or they would shadow a thumbnail.
        if (tag >= 0 && tag <= kLastThumbnailTag) show_question(tag);
    }
}

void List::open_random_problem() {
    // With nothing to choose from (no favourites, nothing solved) the tab opens nothing and the
    // list stays as it is.
    const auto index = randomPick(sel_QuestionIdx.size());
    if (!index) return;
    // Changed only once a problem has been picked, so an empty selection leaves the current tab as
    // it was.
    DataSingleton::getInstance()->tab_mode = kTabRandom;
    show_question(static_cast<int>(*index));
}

void List::show_question(int index) {
    // Negative values are refused before the cast, which would turn -1 into a huge index. If the
    // problem cannot be made current, the list stays open.
    if (index < 0 || !setCurrentProblem(*this, static_cast<std::size_t>(index))) return;
    changeScene(SceneChange::ListToSolve, prepareHandover(*this));
}

void List::button_enable(bool enabled) {
    for (ScrollMenu* menu : top_menus) menu->setEnabled(enabled);
    for (ScrollMenu* menu : question_menus) menu->setEnabled(enabled);
    // Because close_frame ends up here, a sound switch changed inside a dialog takes effect at the
    // latest when that dialog closes.
    if (engine::store().getInt(kBackgroundSoundKey) == kSwitchOn)
        engine::audio().resumeMusic();
    else
        engine::audio().pauseMusic();
}
