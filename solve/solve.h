// The solve scene: one problem on a 19 x 19 board of which one corner is shown enlarged. This
// header is the scene's contract: one class whose methods live in board/ (board view, groups,
// rules, move input, snapshots, the program's reply, restarts) and solve/ (scene creation,
// layout, controls, judging, marks, answer display, favourites); each declaration says where.
// The board state is the visibility of the per-point sprites; there is no separate board array.
//
// The romanized Korean names that the scene keeps:
//   jungdap   the answer: an answer line, or the answer buttons that show one
//   pyosik    a mark: the letters A to E drawn on points, and the mark texts of a problem
//   chamjo    the reference: the marks and message of a position of a shown line
//   hogu      a point that stones of one colour enclose; playing into it is refused unless it captures
//   semo      the triangle stone kind (the circle kind is "round")
//   chogihwa  a full restart of the problem without leaving the scene
//   lastsu    the last move of an answer line
//   chaksu    placing a stone (and its click sound)
// A "mass" is a group of stones of one colour, kept as the text of its member keys.
#pragma once

#include "board/snapshot_store.h"
#include "board/stone.h"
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
    using Grid = std::array<std::array<engine::Sprite*, kBoardLines>, kBoardLines>;
    using Texts = std::vector<std::string>;

    // Assigns the thirteen lists to the hand-over arrays, then creates the scene; null when the
    // scene cannot be set up. (solve/solve_scene.cpp)
#define PELLANDO_HANDOVER_PARAMETER(column, array) Texts column
    static std::shared_ptr<Solve> createScene(PELLANDO_HANDOVER_COLUMNS(PELLANDO_HANDOVER_PARAMETER, PELLANDO_COMMA));
    Solve();
    ~Solve() override;
    bool init() override;  // scene creation, in its eighteen steps (solve/solve_scene.cpp)
    std::string sceneName() const override { return "Solve"; }
    // Desktop keys press the buttons they stand for: Escape the message panel's OK or else the
    // close button, the arrows and Home and End the history-step buttons.
    void keyPressed(engine::Key key) override;

    // Touch handlers of the scene's all-at-once listener: a touch inside the board's band plays
    // the point whose hit target it lands on; moves and ends do nothing. (board/move_input.cpp)
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    // --- board model and problem setup -----------------------------------------------------------
    // The board view (frame, clipping areas, scale and position by size and corner), the two
    // x-stones and the fourteen per-point grids, all hidden; from the problem fields already set.
    // (board/board_view.cpp)
    void create_board(const std::string& boardSize);
    // Shows the problem's starting stones (QuestionData) and marks. (board/board_view.cpp)
    void set_question();

    // --- groups and liberties (white and black twins share one implementation) --------------------
    // All in board/groups.cpp.
    // True when no point next to the stone or point `key` is free: it has no liberty there.
    bool check_round(const std::string& key);
    // Rebuilds the colour's group list (white_masses, black_masses) from the board.
    void get_white_mass();
    void get_black_mass();
    // One step of that rebuild's row-by-row scan, at (row, column).
    void get_white_mass_sub(int row, int column);
    void get_black_mass_sub(int row, int column);
    // True when a group of the colour has no liberty, or the colour has no group at all.
    bool check_white_mass();
    bool check_black_mass();
    // True when a group of the colour has no liberty.
    bool check_white_mass2();
    bool check_black_mass2();

    // --- captures and legality ---------------------------------------------------------------------
    // All in board/captures.cpp.
    // Removes the colour's groups left without liberty; returns the removed stones' keys.
    std::string clear_white_mass();
    std::string clear_black_mass();
    // True when the colour's plain stones enclose (row, column): a hogu of that colour.
    bool check_white_hogu(int row, int column);
    bool check_black_hogu(int row, int column);
    // The legality check of the stone just shown on (row, column): null to accept, else the
    // refusal message ("NO WAY BLACK!", "NO WAY WHITE!", "NO Hogu WAY!").
    const char* check_legality(int row, int column);

    // --- move input --------------------------------------------------------------------------------
    // All in board/move_input.cpp.
    // Plays a stone of `color` on (row, column): checked, slid in, captures made, then judged or
    // answered; 0 when the point takes no stone (attempt over, off the board, occupied, store full).
    int touch(int row, int column, int color);
    // True when the attempt has reached the last move of the answer line it follows (matched_line).
    bool check_lastsu();
    // Shows `number` on the stone of `color` at (row, column) and keeps it as the stone's tag;
    // numbers below 1 show none.
    void numbering(int row, int column, int number, int color);
    // The program's reply stone of the colour shows in full and the board opens again.
    void white_last_stone_show(float dt);
    void black_last_stone_show(float dt);

    // --- snapshots -----------------------------------------------------------------------------------
    // All in board/snapshots.cpp.
    // Records the board window as snapshot move_number, dropping the snapshots after it.
    void take_picture();
    // Draws snapshot k back onto the board.
    void set_picture(int k);
    // The first snapshot not recorded: the end of the stored sequence.
    int get_last_array_index();
    // A history button's step (its tag: back, forward, first, last move); 0 when it cannot move.
    int history_action(int action);

    // --- answer lines and the program's reply -------------------------------------------------------
    // All in board/answer_reply.cpp.
    // The program's reply: the next move of a random line that follows the attempt, or the
    // player's move taken back with the try-again panel when no line follows.
    int com_move();
    // The timed steps after a move: the program's reply, or judging the player's last move.
    void delay_com_move(float dt);
    void delay_human_move(float dt);

    // --- judging ------------------------------------------------------------------------------------
    // All in solve/judging.cpp.
    // Judges an attempt at the end of its line by the line's result code (right, half, false),
    // with sound and panels; endKind 25: the player's move ended it, else the program's reply.
    bool match_decision(int endKind);
    // After the success panel has passed: the solve is counted and the next-problem button shows.
    void resetSuccessPanel();
    // After the try-again panel has passed: the board takes touches again.
    void resetRetryPanel();

    // --- scene controls -----------------------------------------------------------------------------
    // All in solve/controls.cpp.
    // A one-button menu on the scene (on the message panel for the panel's two tags).
    engine::Menu* create_button(const std::string& normalImage, int normalOpacity, const std::string& selectedImage,
                                int selectedOpacity, float scale, int tag, engine::Vec2 position);
    // Switches the answer buttons.
    void set_Enabled_btn(bool on);
    // The one handler of every button of the scene, by its tag.
    void ButtonCallback(engine::Node* sender);
    // Back to the list, through the scene flow.
    void trans_scene(float dt);

    // --- marks, answer display, reference diagram ---------------------------------------------------
    // Shows the marks and message of the move that ended the attempt; `tag` becomes the message
    // panel's button. False when the move has none. (solve/marks.cpp)
    bool set_pyosik_data(int tag, int endKind);
    // Shows the marks and message of position `moveNumber` of a shown line; false when it has no
    // message. (solve/marks.cpp)
    bool set_chamjo_pyosik_data(int moveNumber);
    // Shows answer line n (from 1) as numbered stones to step through. (solve/answer_display.cpp)
    void set_jungdap(int n);

    // --- restart and reset --------------------------------------------------------------------------
    // All in board/restart.cpp.
    // The full restart of the reload and end buttons: start position, no marks, no free play.
    void chogihwa();
    // The quieter reset after a false or half answer: starting stones again, panels parked.
    void resetQuestion();

    // --- favourites ---------------------------------------------------------------------------------
    // The open problem into and out of the stored favourites. (solve/favourites.cpp)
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
