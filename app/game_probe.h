// The probe the game installs for the headless driver.
#pragma once

#include "driver/game_probe.h"

class GameProbeImpl : public driver::GameProbe {
public:
    std::vector<std::string> board() override;
    std::vector<std::string> marks() override;
    std::optional<engine::Vec2> pointCentre(int row, int column) override;
    std::vector<std::string> numbers() override;
    std::vector<std::pair<std::string, std::string>> state() override;
};
