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

// The thirteen hand-over arrays, assigned by Solve::createScene in this order.
extern std::vector<std::string> param_QuestionIdx_arr;
extern std::vector<std::string> param_QuestionData_arr;
extern std::vector<std::string> param_PyosikData_arr;
extern std::vector<std::string> param_QuestionOrd_arr;
extern std::vector<std::string> param_Subject_arr;
extern std::vector<std::string> param_Content_arr;
extern std::vector<std::string> param_Vod_arr;
extern std::vector<std::string> param_Location_arr;
extern std::vector<std::string> param_AppBadukpanSize_arr;
extern std::vector<std::string> param_AnswerData_arr;
extern std::vector<std::string> param_JungdapYNData_arr;
extern std::vector<std::string> param_JungdapShowYN_arr;
extern std::vector<std::string> param_AnswerPyosikData_arr;
// Rides along with the thirteen (filled by prepareHandover) so that a next problem gets its own
// task text; Solve::createScene leaves it alone.
extern std::vector<std::string> param_QuestionOrdResult_arr;

// The thirteen columns in hand-over order: QuestionIdx, QuestionData, PyosikData, QuestionOrd,
// Subject, Content, Vod, Location, AppBadukpanSize, AnswerData, JungdapYN, JungdapShowYN,
// AnswerPyosikData. std::apply(&Solve::createScene, arrays) passes them in that order.
using HandoverArrays = std::array<std::vector<std::string>, 13>;

// Copies problem i of `columns` into the fourteen cur_* texts (all but Level) and sets
// question_index to i. An i outside the selection changes nothing (logged) and returns false.
bool setCurrentProblem(const CatalogueColumns& columns, std::size_t i);

// Fills param_QuestionOrdResult_arr from the selection and returns copies of the thirteen
// columns for Solve::createScene.
HandoverArrays prepareHandover(const CatalogueColumns& columns);

// A problem chosen at random among n: the time-seeded draw modulo n; none when n is 0.
std::optional<std::size_t> randomPick(std::size_t n);

// The next-problem copy: element i of the solve scene's thirteen arrays (hand-over order) into
// the matching cur_* texts, and cur_QuestionOrdResult from element i of param_QuestionOrdResult_arr
// when it has one (else it stays). question_index is the caller's. An i outside any of the
// arrays changes nothing (logged) and returns false.
bool copyNextProblem(std::size_t i, const std::vector<std::string>& QuestionIdx,
                     const std::vector<std::string>& QuestionData, const std::vector<std::string>& PyosikData,
                     const std::vector<std::string>& QuestionOrd, const std::vector<std::string>& Subject,
                     const std::vector<std::string>& Content, const std::vector<std::string>& Vod,
                     const std::vector<std::string>& Location, const std::vector<std::string>& AppBadukpanSize,
                     const std::vector<std::string>& AnswerData, const std::vector<std::string>& JungdapYN,
                     const std::vector<std::string>& JungdapShowYN, const std::vector<std::string>& AnswerPyosikData);
