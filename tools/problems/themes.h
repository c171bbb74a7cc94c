// The themes a problem's TH property may name: the classic ones of life and death, and two
// broader ones for problems about the size and filling of an eye space.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace problems {

inline constexpr std::array<std::string_view, 18> kThemes = {"vital-point",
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
                                                             "eye-space"};

inline bool knownTheme(std::string_view name) {
    return std::find(kThemes.begin(), kThemes.end(), name) != kThemes.end();
}

}  // namespace problems
