// Every button tag of the game, in one table. A button's tag is what its scene's handler switches
// on and what the driver's `press` names, so each tag is defined here once: the named ones as
// kNAMETag constants (and by NAME in the driver), the numbered ranges below them.
#pragma once

#include "catalogue/tabs.h"

#include <optional>
#include <string_view>

// X(NAME, VALUE), ascending by value.
#define PELLANDO_BUTTON_TAGS(X)                                                        \
    /* The solve scene. */                                                             \
    X(Next, 3)                                                                         \
    X(Reload, 4)                                                                       \
    X(Practice, 5)                                                                     \
    X(End, 6)                                                                          \
    X(StepBack, 7)                                                                     \
    X(StepForward, 8)                                                                  \
    X(FirstMove, 9)                                                                    \
    X(LastMove, 10)                                                                    \
    X(Lecture, 11)                                                                     \
    /* Back to the list in the solve scene; closing in the dialogs. */                 \
    X(Cancel, 13)                                                                      \
    X(MakeFavourite, 15)                                                               \
    X(Unfavourite, 16)                                                                 \
    /* The message panel's button: the attempt counts, or the problem starts again. */ \
    X(CloseAfterRight, 20)                                                             \
    X(CloseAndRetry, 21)                                                               \
    /* The list scene's dialogs. */                                                    \
    X(Close, 28)                                                                       \
    X(Beginner, 29)                                                                    \
    X(Intermediate, 30)                                                                \
    X(Advanced, 31)                                                                    \
    X(Find, 32)                                                                        \
    X(ToTop, 33)                                                                       \
    X(ToBottom, 34)                                                                    \
    X(ToCurrent, 35)                                                                   \
    X(EffectsOn, 39)                                                                   \
    X(EffectsOff, 40)                                                                  \
    X(MusicOn, 41)                                                                     \
    X(MusicOff, 42)                                                                    \
    /* The list scene's top bar; a tab's tag is its tab code. */                       \
    X(PagePicker, 12000)                                                               \
    X(TabList, kTabList)                                                               \
    X(TabFavorite, kTabFavorite)                                                       \
    X(TabRandom, kTabRandom)                                                           \
    X(TabHistory, kTabHistory)                                                         \
    X(Level, 12006)                                                                    \
    X(Search, 12007)                                                                   \
    X(SoundSettings, 12008)

#define PELLANDO_TAG_CONSTANT(name, value) inline constexpr int k##name##Tag = value;
PELLANDO_BUTTON_TAGS(PELLANDO_TAG_CONSTANT)
#undef PELLANDO_TAG_CONSTANT

// The solve scene's answer buttons: slot k has tag kFirstAnswerTag + k.
inline constexpr int kFirstAnswerTag = 1000;
inline constexpr int kLastAnswerTag = 1009;
// A thumbnail's tag is its problem's index in the selection, at most this.
inline constexpr int kLastThumbnailTag = 10000;
// A page picker button's tag is this plus its page (from 1).
inline constexpr int kPageTagBase = 10000;

// The tag named NAME in the table above.
inline std::optional<int> buttonTagNamed(std::string_view name) {
#define PELLANDO_TAG_MATCH(tag_name, value) \
    if (name == #tag_name) return value;
    PELLANDO_BUTTON_TAGS(PELLANDO_TAG_MATCH)
#undef PELLANDO_TAG_MATCH
    return std::nullopt;
}
