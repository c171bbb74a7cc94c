// A host activity for the bridge test: every method the native part may call, each recording its
// call as a line in CALLS.
package org.pellando.game;

import java.util.ArrayList;
import java.util.List;

public class PellandoActivity {
    public static final List<String> CALLS = new ArrayList<>();
    public static boolean supported = true;
    public static int score = 0;
    private static final PellandoActivity INSTANCE = new PellandoActivity();

    private static synchronized void record(String call) { CALLS.add(call); }

    public static Object create() { return INSTANCE; }
    public void broadcastMessage(String message) { record("broadcastMessage " + message); }
    public static boolean isGPGSupported() { record("isGPGSupported"); return supported; }
    public static void openLeaderboard(int id) { record("openLeaderboard " + id); }
    public static void submitScoreToLeaderboard(int score) { record("submitScoreToLeaderboard " + score); }
    public static void openLeaderboardUI() { record("openLeaderboardUI"); }
    public static void openAchievement(int id) { record("openAchievement " + id); }
    public static void updateAchievement(int percent) { record("updateAchievement " + percent); }
    public static void showAchievements() { record("showAchievements"); }
    public static void requestScoreFromLeaderboard() { record("requestScoreFromLeaderboard"); }
    public static int collectScore() { record("collectScore"); return score; }
    public static void exitGame() { record("exitGame"); }
    public static void show_test() { record("show_test"); }
    public void signIn() { record("signIn"); }
    public void signOut() { record("signOut"); }
    public void leaveRoom() { record("leaveRoom"); }

    public static native void gameCallCppFunction(String text);
    public static native void callCppCallback();
}
