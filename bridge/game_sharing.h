// The game's side of the boundary with the host activity: a message to the host (hide or show the
// banner, show a full-screen advertisement) and the Play Games calls. Every call returns without
// waiting for the host.
#pragma once

#include <cstdint>
#include <functional>

class GameSharing {
public:
    using Callback = std::function<void()>;

    // Sends the text that the shared state's `host_message` points to.
    static void broadcastMessage();

    static void initGameSharing();
    static bool IsGPGAvailable();
    static void SubmitScore(int a, int b);
    static void ShowLeaderboards(int b);
    static void UnlockAchivement(int a);
    static void ShowAchievementsUI();
    static void RequestCurrentScoreFromLeaderboard(int b, Callback c);
    static void ActivateStdErrorHandler();
    static void SetErrorHandler(Callback handler);
    static void ExitGame();
    static void ShowTest();
    static void SignIn();
    static void SignOut();
    static void leaveRoom();

    // What the host's `callCppCallback` entry point does: store the collected score, clear the
    // request flag, run the request's callback.
    static void deliverScore();

    static Callback errorHandler;
    static Callback requestCallback;
    static bool requestIsBeingProcessed;
    static std::int32_t localPlayerScore;
};
