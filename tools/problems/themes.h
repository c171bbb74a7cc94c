// The themes a problem's TH property may name: the classic ones of life and death, and three
// broader ones: an eye space with a stone already inside, one of no basic shape, and a wall with
// a gap or a cut.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace problems {

inline constexpr std::array<std::string_view, 19> kThemes = {"vital-point",
                                                             "false-eye",
                                                             "snapback",
                                                             "connect-and-die",
                                                             "under-the-stones",
                                                             "shortage-of-liberties",
                                                             "second-line",
                                                             "third-line",
                                                             "corner-shape",
                                                             "bent-four",
                                                             "seki",
                                                             "ko",
                                                             "approach-ko",
                                                             "capturing-race",
                                                             "cranes-nest",
                                                             "golden-chicken",
                                                             "placement",
                                                             "eye-space",
                                                             "weak-wall"};

inline bool knownTheme(std::string_view name) {
    return std::find(kThemes.begin(), kThemes.end(), name) != kThemes.end();
}

}  // namespace problems
