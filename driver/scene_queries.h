// What the driver looks up in the running scene: the buttons it can press and the labels it
// prints; and how it writes numbers.
#pragma once

#include "engine/buttons.h"

#include <string>
#include <vector>

namespace driver {

using engine::pressableItem;
using engine::pressableItems;

// The tags of the pressable items, each once, ascending, joined with ",".
std::string pressableTags(const engine::Scene& scene);

// "text X Y TEXT" for each label visible in the tree, in drawing order, at its anchor point.
std::vector<std::string> textLines(const engine::Scene& scene);

// Rounded to 2 decimals, without trailing zeros or dot: 240, 692.8, -0.5.
std::string formatNumber(double value);

}  // namespace driver
