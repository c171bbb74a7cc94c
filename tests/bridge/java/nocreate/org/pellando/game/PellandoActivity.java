// A host activity without the static `create`: no instance call can reach it.
package org.pellando.game;

import java.util.ArrayList;
import java.util.List;

public class PellandoActivity {
    public static final List<String> CALLS = new ArrayList<>();

    private static synchronized void record(String call) { CALLS.add(call); }

    public void broadcastMessage(String message) { record("broadcastMessage " + message); }
    public void signIn() { record("signIn"); }
    public static boolean isGPGSupported() { record("isGPGSupported"); return true; }

    public static native void gameCallCppFunction(String text);
    public static native void callCppCallback();
}
