// The repairs of the stored settings and the solve counts.
#include "catalogue/stored_keys.h"

#include "catalogue/tabs.h"
#include "engine/store.h"

#include <climits>

const char* pageKeyForTab(std::int32_t tab_mode) {
    switch (tab_mode) {
    case kTabFavorite:
        return kFavoriteNowPageKey;
    case kTabHistory:
        return kHistoryNowPageKey;
    case kTabRandom:
        return nullptr;
    default:
        return kNowPageKey;
    }
}

void repairSoundKeys() {
    engine::Store& store = engine::store();
    for (const char* key : {kBackgroundSoundKey, kEffectSoundKey}) {
        const int value = store.getInt(key);
        if (value != kSwitchOn && value != kSwitchOff) store.setInt(key, kSwitchOn);
    }
}

void repairLevel() {
    const int level = engine::store().getInt(kLevelKey);
    if (level < 1 || level > 3) engine::store().setInt(kLevelKey, 2);
}

int solveCount(const std::string& questionIdx) { return engine::store().getInt(questionIdx); }

void countSolve(const std::string& questionIdx) {
    // A count already at the top of the range (only a damaged store holds one) stays there.
    engine::store().changeInt(questionIdx, [](int count) { return count == INT_MAX ? count : count + 1; });
}
