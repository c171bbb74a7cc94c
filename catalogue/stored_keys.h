// The keys the game keeps in the persistent store, the tab each page key belongs to, the
// repairs run before keys are used, and the per-problem solve count.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kBackgroundSoundKey = "background_sound";  // 1 music on, 2 off
inline constexpr const char* kEffectSoundKey = "effect_sound";  // 1 effects on, 2 off
inline constexpr const char* kLevelKey = "level";  // 1 advanced, 2 intermediate, 3 beginner
inline constexpr const char* kNowPageKey = "now_page";
inline constexpr const char* kFavoriteNowPageKey = "favorite_now_page";
inline constexpr const char* kHistoryNowPageKey = "history_now_page";
inline constexpr const char* kFavoriteIdxListKey = "favorite_idx_list";  // QuestionIdx texts, ";"

inline constexpr int kSwitchOn = 1;
inline constexpr int kSwitchOff = 2;

// The page key of a tab: "now_page" for LIST (and 0 or any unknown code), the FAVORITE and
// HISTORY keys for theirs, null for RANDOM, which has no page.
const char* pageKeyForTab(std::int32_t tab_mode);

// Loading-scene step: each sound switch that is neither on nor off becomes on.
void repairSoundKeys();

// List-scene step: a level other than 1, 2 or 3 becomes 2 (intermediate).
void repairLevel();

// The number of right answers to problem `questionIdx`: the integer stored under its text.
int solveCount(const std::string& questionIdx);

// Adds one to the solve count of `questionIdx`.
void countSolve(const std::string& questionIdx);
