// Loads the native bridge into this JVM and checks what reaches the host activity. One scenario
// per run (the host class on the class path decides which host is present).
package org.pellando.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

public class BridgeTest {
    // Test harness natives (tests/bridge/harness.cpp).
    static native void broadcast(byte[] utf8Message);
    static native void broadcastFromNativeThread(byte[] utf8Message);
    static native void submitScore(int a, int b);
    static native void showLeaderboards(int b);
    static native void requestScore();
    static native boolean requestInProgress();
    static native int localPlayerScore();
    static native int callbackRuns();
    static native void activateStdErrorHandler();
    static native String messageBox();
    static native void signIn();
    static native void exitGame();
    static native boolean gpgAvailable();

    static int failures = 0;

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    static List<String> calls() throws Exception {
        Class<?> host = Class.forName("org.pellando.game.PellandoActivity");
        @SuppressWarnings("unchecked")
        List<String> calls = (List<String>) host.getField("CALLS").get(null);
        synchronized (calls) {
            List<String> copy = new ArrayList<>(calls);
            calls.clear();
            return copy;
        }
    }

    static void setStatic(String field, Object value) throws Exception {
        Class.forName("org.pellando.game.PellandoActivity").getField(field).set(null, value);
    }

    static void callHostNative(String method) throws Exception {
        Class.forName("org.pellando.game.PellandoActivity").getMethod(method).invoke(null);
    }

    static void fullHost() throws Exception {
        for (String m : new String[] {"hidebanner#", "showbanner#", "showadmob#", "문제 #12 ✓ 𝄞"}) {
            broadcast(m.getBytes(StandardCharsets.UTF_8));
            check(calls().equals(List.of("broadcastMessage " + m)), "message arrives as sent: " + m);
        }
        byte[] invalid = {(byte) 0x68, (byte) 0xC3, (byte) 0x28};
        broadcast(invalid);
        check(calls().isEmpty(), "a message that is not UTF-8 is not sent");

        Thread t = new Thread(() -> broadcast("showbanner#".getBytes(StandardCharsets.UTF_8)));
        t.start();
        t.join();
        check(calls().equals(List.of("broadcastMessage showbanner#")), "sent from another Java thread");
        broadcastFromNativeThread("showadmob#".getBytes(StandardCharsets.UTF_8));
        check(calls().equals(List.of("broadcastMessage showadmob#")), "sent from a native thread");

        submitScore(5, 9);
        check(calls().equals(List.of("isGPGSupported", "openLeaderboard 9", "submitScoreToLeaderboard 5")),
              "SubmitScore when supported");
        setStatic("supported", false);
        submitScore(5, 9);
        check(calls().equals(List.of("isGPGSupported")), "SubmitScore does nothing when not supported");
        check(!gpgAvailable(), "IsGPGAvailable follows isGPGSupported");
        calls();
        activateStdErrorHandler();
        showLeaderboards(3);
        check(calls().equals(List.of("isGPGSupported")), "ShowLeaderboards calls nothing when not supported");
        check("Error|A problem with Google Play Games was encountered.".equals(messageBox()),
              "the default error handler shows its message box");

        setStatic("score", 4321);
        requestScore();
        check(requestInProgress(), "a score request is in progress");
        check(calls().equals(List.of("requestScoreFromLeaderboard")), "the score is requested");
        callHostNative("callCppCallback");
        check(localPlayerScore() == 4321, "callCppCallback stores collectScore's value");
        check(!requestInProgress(), "callCppCallback clears the request flag");
        check(callbackRuns() == 1, "callCppCallback runs the callback");
        Class.forName("org.pellando.game.PellandoActivity").getMethod("gameCallCppFunction", String.class)
            .invoke(null, "ignored");
        check(calls().equals(List.of("collectScore")), "gameCallCppFunction calls nothing");
    }

    static void lackingHost() throws Exception {
        broadcast("hidebanner#".getBytes(StandardCharsets.UTF_8));
        check(calls().isEmpty(), "a host without broadcastMessage gets nothing");
        check(!gpgAvailable(), "isGPGSupported with another signature counts as missing");
        signIn();
        check(calls().equals(List.of("signIn")), "an exception thrown by the host is cleared");
        exitGame();
        check(calls().equals(List.of("exitGame")), "calls go on after a host exception");
        callHostNative("callCppCallback");
        check(localPlayerScore() == 0, "collectScore with another signature reads 0");
    }

    static void hostWithoutCreate() throws Exception {
        broadcast("hidebanner#".getBytes(StandardCharsets.UTF_8));
        signIn();
        check(calls().isEmpty(), "without create no instance method is called");
        check(gpgAvailable(), "static methods are still called");
    }

    static void noHost() {
        broadcast("hidebanner#".getBytes(StandardCharsets.UTF_8));
        signIn();
        submitScore(1, 2);
        check(!gpgAvailable(), "without the host class nothing is called and nothing crashes");
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        switch (args[1]) {
            case "full" -> fullHost();
            case "lacking" -> lackingHost();
            case "nocreate" -> hostWithoutCreate();
            case "none" -> noHost();
            default -> throw new IllegalArgumentException(args[1]);
        }
        System.out.println(failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
