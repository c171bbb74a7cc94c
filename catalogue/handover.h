// Handing problems over to the solve scene: the process-wide arrays that carry the whole
// selection, the copy of one problem into the shared state's current-problem texts, and the
// random choice of a problem.
#pragma once

#include "catalogue/selection.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The thirteen hand-over columns, in hand-over order: X(COLUMN, ARRAY), with SEP() between two.
// COLUMN names the selection's sel_COLUMN, the shared state's cur_COLUMN and Solve::createScene's
// parameter; ARRAY names the hand-over array param_ARRAY_arr and the solve scene's ARRAY_arr.
// Every list of the thirteen is generated from this one, so that none can disagree on the order.
// clang-format off
#define PELLANDO_HANDOVER_COLUMNS(X, SEP)     \
    X(QuestionIdx, QuestionIdx) SEP()         \
    X(QuestionData, QuestionData) SEP()       \
    X(PyosikData, PyosikData) SEP()           \
    X(QuestionOrd, QuestionOrd) SEP()         \
    X(Subject, Subject) SEP()                 \
    X(Content, Content) SEP()                 \
    X(Vod, Vod) SEP()                         \
    X(Location, Location) SEP()               \
    X(AppBadukpanSize, AppBadukpanSize) SEP() \
    X(AnswerData, AnswerData) SEP()           \
    X(JungdapYN, JungdapYNData) SEP()         \
    X(JungdapShowYN, JungdapShowYN) SEP()     \
    X(AnswerPyosikData, AnswerPyosikData)
// clang-format on
// The turn caption's column rides along with the thirteen (filled by prepareHandover) so that a
// next problem gets its own task text; Solve::createScene leaves it alone.
#define PELLANDO_HANDOVER_RIDER(X) X(QuestionOrdResult, QuestionOrdResult)

// Separators for PELLANDO_HANDOVER_COLUMNS.
#define PELLANDO_COMMA() ,
#define PELLANDO_NO_SEPARATOR()

// The hand-over arrays, assigned by Solve::createScene and taken over by the scene it creates.
#define PELLANDO_DECLARE_HANDOVER_ARRAY(column, array) extern std::vector<std::string> param_##array##_arr;
PELLANDO_HANDOVER_COLUMNS(PELLANDO_DECLARE_HANDOVER_ARRAY, PELLANDO_NO_SEPARATOR)
PELLANDO_HANDOVER_RIDER(PELLANDO_DECLARE_HANDOVER_ARRAY)
#undef PELLANDO_DECLARE_HANDOVER_ARRAY

#define PELLANDO_COUNT_COLUMN(column, array) +1
inline constexpr std::size_t kHandoverColumnCount =
    0 PELLANDO_HANDOVER_COLUMNS(PELLANDO_COUNT_COLUMN, PELLANDO_NO_SEPARATOR);
#undef PELLANDO_COUNT_COLUMN

// The thirteen columns in hand-over order: std::apply(&Solve::createScene, arrays) passes them on.
using HandoverArrays = std::array<std::vector<std::string>, kHandoverColumnCount>;

// Copies problem i of `columns` into the fourteen cur_* texts (all but Level) and sets
// question_index to i. An i outside the selection changes nothing (logged) and returns false.
bool setCurrentProblem(const CatalogueColumns& columns, std::size_t i);

// Fills param_QuestionOrdResult_arr from the selection and returns copies of the thirteen
// columns for Solve::createScene.
HandoverArrays prepareHandover(const CatalogueColumns& columns);

// The solve scene's side of the hand-over: its thirteen arrays, in hand-over order.
using HandoverTexts = std::array<std::vector<std::string>*, kHandoverColumnCount>;
// A solve scene that has taken the hand-over arrays over names itself and them: when they are
// the copy prepareHandover made of a list's selection in the scene change under way, the scene
// holds that copy until it goes, and gives it back then (the next list of the same selection
// hands it over again). Arrays the scene was given any other way are left alone.
void adoptHandover(const void* scene, const HandoverTexts& arrays);
void giveBackHandover(const void* scene, const HandoverTexts& arrays);
// A hand-over copy that no scene has adopted by the end of the scene change that carried it is
// forgotten, so that no later scene is taken for its owner.
void closeHandover();

// A problem chosen at random among n: the time-seeded draw modulo n; none when n is 0.
std::optional<std::size_t> randomPick(std::size_t n);

// The next-problem copy: element i of the solve scene's thirteen arrays (hand-over order) into
// the matching cur_* texts, and cur_QuestionOrdResult from element i of param_QuestionOrdResult_arr
// when it has one (else it stays). question_index is the caller's. An i outside any of the
// arrays changes nothing (logged) and returns false.
#define PELLANDO_HANDOVER_COPY_PARAMETER(column, array) const std::vector<std::string>& column
bool copyNextProblem(std::size_t i, PELLANDO_HANDOVER_COLUMNS(PELLANDO_HANDOVER_COPY_PARAMETER, PELLANDO_COMMA));
