// The solving half of the solve scene, as far as the board half calls it, until the real one
// exists: judging only records its end kind and gives touch back, stepping shows no marks.
#include "tests/board/fixture.h"

#include "engine/menu.h"

Solve::Solve() = default;
Solve::~Solve() = default;
bool Solve::init() { return engine::Scene::init(); }

bool Solve::match_decision(int endKind) {
    board_test::judged.push_back(endKind);
    touchDispatch().setEnabled(true);
    return true;
}

bool Solve::set_chamjo_pyosik_data(int) { return false; }

void Solve::set_Enabled_btn(bool on) {
    for (engine::Menu* button : answer_btns)
        if (button) button->setEnabled(on);
}

void Solve::resetRetryPanel() {
    retry_panel->setPosition(visible_size.width / 2 - 500, visible_size.height / 2);
    retry_panel->setVisible(false);
    white_x_stone->setVisible(false);
    black_x_stone->setVisible(false);
    touchDispatch().setEnabled(true);
}
