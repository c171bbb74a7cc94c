// Creating the solve scene: the hand-over of the selection, the problem's fields, the board with
// its starting position, the layout around it, the music and the touch listener.
#include "app/data_singleton.h"
#include "board/board_texts.h"
#include "catalogue/draw_depths.h"
#include "catalogue/handover.h"
#include "catalogue/sound_files.h"
#include "catalogue/stored_keys.h"
#include "catalogue/text.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/scene_runner.h"
#include "engine/store.h"
#include "solve/scene_layout.h"
#include "solve/solve.h"

#include <array>
#include <utility>

namespace {

// Each hand-over array beside the scene's copy of it, in hand-over order.
using HandoverPair = std::pair<Solve::Texts*, Solve::Texts Solve::*>;
const std::array<HandoverPair, kHandoverColumnCount>& handover_pairs() {
#define PELLANDO_HANDOVER_PAIR(column, array) \
    HandoverPair { &param_##array##_arr, &Solve::array##_arr }
    static const std::array<HandoverPair, kHandoverColumnCount> pairs = {
        PELLANDO_HANDOVER_COLUMNS(PELLANDO_HANDOVER_PAIR, PELLANDO_COMMA)};
#undef PELLANDO_HANDOVER_PAIR
    return pairs;
}

HandoverTexts handover_arrays(Solve& s) {
    HandoverTexts arrays;
    for (std::size_t k = 0; k < arrays.size(); ++k) arrays[k] = &(s.*handover_pairs()[k].second);
    return arrays;
}

}  // namespace

std::shared_ptr<Solve> Solve::createScene(PELLANDO_HANDOVER_COLUMNS(PELLANDO_HANDOVER_PARAMETER, PELLANDO_COMMA)) {
#define PELLANDO_HAND_OVER(column, array) param_##array##_arr = std::move(column);
    PELLANDO_HANDOVER_COLUMNS(PELLANDO_HAND_OVER, PELLANDO_NO_SEPARATOR)
#undef PELLANDO_HAND_OVER
    auto scene = std::make_shared<Solve>();
    if (!scene->init()) return nullptr;
    return scene;
}

Solve::Solve() = default;

// The nodes belong to the scene graph; the listener goes with the scene's dispatch.
Solve::~Solve() { giveBackHandover(this, handover_arrays(*this)); }

bool Solve::init() {
    if (!engine::Scene::init()) return false;

    engine::Audio& audio = engine::audio();
    audio.setMusicVolume(0.2f);
    if (engine::store().getInt(kBackgroundSoundKey) == kSwitchOn)
        audio.playMusic(kMusicFiles[static_cast<unsigned>(engine::seedAndDraw()) % kMusicFiles.size()], true);
    else
        audio.pauseMusic();

    add_background(*this);

    // The scene takes the hand-over arrays over rather than copying them: createScene has just
    // filled them for this scene alone, and copying a large selection's thirteen columns again
    // would be most of the cost of opening a problem.
    for (const auto& [handed, own] : handover_pairs()) this->*own = std::move(*handed);
    adoptHandover(this, handover_arrays(*this));

    visible_size = engine::SceneRunner::instance().visibleSize();

    loading_sprite = engine::Sprite::create("loading.png");
    loading_sprite->setPosition(visible_size.width / 2, visible_size.height / 2);
    loading_sprite->setGlobalZOrder(kLoadingDepth);
    loading_sprite->setVisible(false);
    addChild(loading_sprite);

    const DataSingleton* d = DataSingleton::getInstance();
    question_data = split(d->cur_QuestionData, ',');
    pyosik_data = split(d->cur_PyosikData, ',');
    first_color = color_to_play = colour_code(colour_of_word(d->cur_QuestionOrd));
    location = d->cur_Location;
    answer_lines = split(d->cur_AnswerData, ';');
    answer_results = split(d->cur_JungdapYN, ';');
    answer_show_flags = split(d->cur_JungdapShowYN, ';');
    answer_mark_sets = split(d->cur_AnswerPyosikData, '#');

    create_board(d->cur_AppBadukpanSize);
    set_question();
    take_picture();

    add_panels(*this);
    add_buttons(*this);
    add_texts(*this);
    for (engine::Menu* button : {next_btn, end_btn, left_btn, right_btn, left2_btn, right2_btn})
        button->setVisible(false);

    touch_listener = std::make_shared<engine::MultiTouchListener>();
    touch_listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches) { onTouchesBegan(touches); };
    touch_listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches) { onTouchesMoved(touches); };
    touch_listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches) { onTouchesEnded(touches); };
    event_dispatcher = &touchDispatch();
    event_dispatcher->addListener(touch_listener, 1);
    return true;
}
