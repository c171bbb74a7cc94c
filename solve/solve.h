// The solve scene: one problem on a 19 x 19 board of which one corner is shown enlarged. The board
// half (grids, groups, rules, move input, snapshots) lives in board/, the solving half (scene
// layout, controls, answer lines, judging, marks, restart, favourites) in solve/.
// The board state is the visibility of the per-point sprites; there is no separate board array.
#pragma once

#include "board/snapshot_store.h"
#include "catalogue/draw_depths.h"
#include "catalogue/handover.h"
#include "engine/clipping_node.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Solve : public engine::Scene {
public:
    using Grid = std::array<std::array<engine::Sprite*, 19>, 19>;
    using Texts = std::vector<std::string>;

    // Assigns the thirteen lists to the hand-over arrays, then creates the scene; null when the
    // scene cannot be set up.
#define PELLANDO_HANDOVER_PARAMETER(column, array) Texts column
    static std::shared_ptr<Solve> createScene(PELLANDO_HANDOVER_COLUMNS(PELLANDO_HANDOVER_PARAMETER, PELLANDO_COMMA));
    Solve();
    ~Solve() override;
    bool init() override;  // scene creation, in its eighteen steps
    std::string sceneName() const override { return "Solve"; }

    // Touch handlers of the scene's all-at-once listener.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    // --- board model and problem setup -----------------------------------------------------------
    // The board view (frame, clipping areas, scale and position by size and corner), the two
    // x-stones and the fourteen per-point grids, all hidden; from the problem fields already set.
    void create_board(const std::string& boardSize);
    void set_question();

    // --- groups and liberties (white and black twins share one implementation) --------------------
    bool check_round(const std::string& key);
    void get_white_mass();
    void get_black_mass();
    void get_white_mass_sub(int row, int column);
    void get_black_mass_sub(int row, int column);
    bool check_white_mass();
    bool check_black_mass();
    bool check_white_mass2();
    bool check_black_mass2();

    // --- captures and legality ---------------------------------------------------------------------
    std::string clear_white_mass();
    std::string clear_black_mass();
    bool check_white_hogu(int row, int column);
    bool check_black_hogu(int row, int column);
    // The legality check of the stone just shown on (row, column): null to accept, else the
    // refusal message ("NO WAY BLACK!", "NO WAY WHITE!", "NO Hogu WAY!").
    const char* check_legality(int row, int column);

    // --- move input --------------------------------------------------------------------------------
    int touch(int row, int column, int color);
    bool check_lastsu();
    void numbering(int row, int column, int number, int color);
    void white_last_stone_show(float dt);
    void black_last_stone_show(float dt);

    // --- snapshots -----------------------------------------------------------------------------------
    void take_picture();
    void set_picture(int k);
    int get_last_array_index();
    int history_action(int action);

    // --- answer lines and the program's reply -------------------------------------------------------
    int com_move();
    void delay_com_move(float dt);
    void delay_human_move(float dt);

    // --- judging ------------------------------------------------------------------------------------
    bool match_decision(int endKind);
    void resetSuccessPanel();
    void resetRetryPanel();

    // --- scene controls -----------------------------------------------------------------------------
    engine::Menu* create_button(const std::string& normalImage, int normalOpacity, const std::string& selectedImage,
                                int selectedOpacity, float scale, int tag, engine::Vec2 position);
    void set_Enabled_btn(bool on);
    void ButtonCallback(engine::Node* sender);
    void trans_scene(float dt);

    // --- marks, answer display, reference diagram ---------------------------------------------------
    bool set_pyosik_data(int tag, int endKind);
    bool set_chamjo_pyosik_data(int moveNumber);
    void set_jungdap(int n);

    // --- restart and reset --------------------------------------------------------------------------
    void chogihwa();
    void resetQuestion();

    // --- favourites ---------------------------------------------------------------------------------
    void add_favorite();
    void delete_favorite();

    // ===== fields (public: the scene's parts and the driver read them directly) =====================

    // Board sprites, children of badukpan_sprite.
    Grid black_stone_grid{}, black_semo_grid{}, black_round_grid{}, black_last_grid{};
    Grid white_stone_grid{}, white_semo_grid{}, white_round_grid{}, white_last_grid{};
    Grid pyosik_a_grid{}, pyosik_b_grid{}, pyosik_c_grid{}, pyosik_d_grid{}, pyosik_e_grid{};
    Grid cross_grid{};
    engine::Sprite* white_x_stone = nullptr;
    engine::Sprite* black_x_stone = nullptr;
    engine::Sprite* badukpan_sprite = nullptr;
    engine::Sprite* board_frame = nullptr;
    engine::ClippingNode* board_clip_outer = nullptr;
    engine::ClippingNode* board_clip_inner = nullptr;

    // Problem fields.
    Texts question_data;
    Texts pyosik_data;
    std::string location;
    std::int32_t first_color = 0;
    std::int32_t color_to_play = 0;

    // Groups of each colour.
    Texts white_masses, white_run, white_run_above;
    Texts black_masses, black_run, black_run_above;
    std::string last_captured;

    // Move input.
    std::uint8_t attempt_over = 0;
    std::uint8_t free_play = 0;
    std::int32_t touched_row = 0;
    std::int32_t touched_col = 0;
    Texts played_moves;
    std::int32_t move_number = 0;
    std::int32_t line_move_count = 0;
    std::int32_t matched_line = 0;
    std::int32_t marker_z = kFirstMarkerDepth;
    engine::TouchDispatch* event_dispatcher = nullptr;  // the scene's own touch dispatch

    // Snapshots of free placement.
    SnapshotStore snapshots;

    // Answer lines and the reply.
    Texts answer_lines;
    Texts answer_results;
    std::vector<std::int32_t> reply_candidates;
    std::int32_t reply_row = 0;
    std::int32_t reply_col = 0;

    // The scene's copies of the hand-over arrays.
#define PELLANDO_HANDOVER_FIELD(column, array) Texts array##_arr;
    PELLANDO_HANDOVER_COLUMNS(PELLANDO_HANDOVER_FIELD, PELLANDO_NO_SEPARATOR)
#undef PELLANDO_HANDOVER_FIELD

    engine::Size visible_size;
    engine::Sprite* loading_sprite = nullptr;
    engine::Sprite* fail_panel = nullptr;
    engine::Sprite* success_panel = nullptr;
    engine::Sprite* half_panel = nullptr;
    engine::Sprite* retry_panel = nullptr;
    engine::Sprite* msg_panel = nullptr;
    engine::Menu* cancel_btn = nullptr;
    engine::Menu* next_btn = nullptr;
    engine::Menu* reload_btn = nullptr;
    engine::Menu* practice_btn = nullptr;
    engine::Menu* end_btn = nullptr;
    engine::Menu* left_btn = nullptr;
    engine::Menu* right_btn = nullptr;
    engine::Menu* left2_btn = nullptr;
    engine::Menu* right2_btn = nullptr;
    engine::Menu* lecture_btn = nullptr;
    engine::Menu* selected_favorite_btn = nullptr;
    engine::Menu* select_favorite_btn = nullptr;
    engine::Menu* msg_ok_btn = nullptr;
    std::array<engine::Menu*, 10> answer_btns{};
    Texts answer_show_flags;
    Texts answer_mark_sets;
    std::shared_ptr<engine::MultiTouchListener> touch_listener;
};
