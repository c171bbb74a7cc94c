// The Play Games side of the bridge and the host message, on top of the host's method calls.
#include "bridge/game_sharing.h"

#include "app/data_singleton.h"
#include "bridge/host.h"
#include "engine/message_box.h"

// Requests for scores, achievements, sign-in and messages become host methods called by name.
// Leaderboard and achievement actions first ask the host whether the service is supported.
// Fetching a score takes two steps: the request stores a callback and raises a flag, then
// deliverScore collects the value, lowers the flag and runs the callback. This state is static, so
// there is one pending callback and one error handler for the whole program.
GameSharing::Callback GameSharing::errorHandler;
GameSharing::Callback GameSharing::requestCallback;
bool GameSharing::requestIsBeingProcessed = false;
std::int32_t GameSharing::localPlayerScore = -1;

namespace {

// Asks the host anew on each call; no answer counts as unsupported.
bool supported() { return host::callStaticBool("isGPGSupported").value_or(false); }

void reportUnsupported() {
    if (GameSharing::errorHandler) GameSharing::errorHandler();
}

}  // namespace

void GameSharing::broadcastMessage() {
    const char* message = DataSingleton::getInstance()->host_message;
    if (message) host::broadcastMessage(message);
}

void GameSharing::initGameSharing() {}

bool GameSharing::IsGPGAvailable() { return supported(); }

void GameSharing::SubmitScore(int a, int b) {
    // Unlike the calls that open a screen, this one returns without running the error handler.
    if (!supported()) return;
    // The score call carries only the score, so the leaderboard is named first.
    host::callStaticVoidInt("openLeaderboard", b);
    host::callStaticVoidInt("submitScoreToLeaderboard", a);
}

void GameSharing::ShowLeaderboards(int b) {
    if (!supported()) return reportUnsupported();
    host::callStaticVoidInt("openLeaderboard", b);
    host::callStaticVoid("openLeaderboardUI");
}

void GameSharing::UnlockAchivement(int a) {
    if (!supported()) return reportUnsupported();
    host::callStaticVoidInt("openAchievement", a);
    host::callStaticVoidInt("updateAchievement", 100);
}

void GameSharing::ShowAchievementsUI() {
    if (!supported()) return reportUnsupported();
    host::callStaticVoid("showAchievements");
}

void GameSharing::RequestCurrentScoreFromLeaderboard(int, Callback c) {
    host::callStaticVoid("requestScoreFromLeaderboard");
    requestIsBeingProcessed = true;
    // An empty callback leaves the earlier one in place for the next delivery.
    if (c) requestCallback = std::move(c);
}

void GameSharing::ActivateStdErrorHandler() {
    errorHandler = [] { engine::showMessageBox("A problem with Google Play Games was encountered.", "Error"); };
}

void GameSharing::SetErrorHandler(Callback handler) { errorHandler = std::move(handler); }

void GameSharing::ExitGame() { host::callStaticVoid("exitGame"); }

void GameSharing::ShowTest() { host::callStaticVoid("show_test"); }

void GameSharing::SignIn() { host::callInstanceVoid("signIn"); }

void GameSharing::SignOut() { host::callInstanceVoid("signOut"); }

void GameSharing::leaveRoom() { host::callInstanceVoid("leaveRoom"); }

void GameSharing::deliverScore() {
    // A missing answer is stored as 0, while -1 stands until the first delivery.
    localPlayerScore = host::callStaticInt("collectScore").value_or(0);
    requestIsBeingProcessed = false;
    // Runs last, so the callback sees the new score and the lowered flag. It stays stored and runs
    // again on a later delivery.
    if (requestCallback) requestCallback();
}
