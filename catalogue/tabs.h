// The codes of the list's tabs, as kept in the shared state's tab_mode. 0 means no tab has been
// chosen yet and is treated as LIST.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kTabNone = 0;
inline constexpr std::int32_t kTabList = 12001;
inline constexpr std::int32_t kTabFavorite = 12002;
inline constexpr std::int32_t kTabRandom = 12003;
inline constexpr std::int32_t kTabHistory = 12004;
