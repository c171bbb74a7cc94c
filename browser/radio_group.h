// The radio buttons of the level and sound dialogs: each option is an unchecked mark, a check
// mark on the same spot shown only while the option is chosen, and an invisible hit area.
// Choosing an option stores its value at once.
#pragma once

#include "engine/geometry.h"

#include <cstddef>
#include <optional>
#include <span>

class DialogFrame;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

struct RadioOption {
    engine::Vec2 mark;  // where the marks sit on the panel
    engine::Vec2 hit;  // where the hit area sits
    int tag;  // the hit area's tag, handled by the dialog's menuItemCallback
    int value;  // what choosing the option stores
};

// Options sharing one stored key; `checks` receives their check marks, one per option.
struct RadioGroup {
    const char* key;
    std::span<const RadioOption> options;
    std::span<engine::Sprite*> checks;
};

// Adds the group's marks and hit areas to `panel` and shows the check mark of the stored value,
// or of option `fallback` when no option has that value.
void build_radio_group(DialogFrame& dialog, engine::Node* panel, const RadioGroup& group,
                       std::optional<std::size_t> fallback);

// When `hit_area` (the activated item) is one of the group's options: chooses the option whose
// hit area is centred nearest the tap, shows its check mark alone, stores its value, and returns
// true. The hit areas are wider than the options are apart, so one tap can reach two of them;
// both then agree on the option meant.
bool choose_radio(const RadioGroup& group, engine::Node* hit_area);
