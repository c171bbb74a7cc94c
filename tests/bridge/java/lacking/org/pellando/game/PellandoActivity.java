// A host activity that lacks broadcastMessage, declares isGPGSupported and collectScore with other
// signatures and throws from signIn: the bridge must skip or survive every such call.
package org.pellando.game;

import java.util.ArrayList;
import java.util.List;

public class PellandoActivity {
    public static final List<String> CALLS = new ArrayList<>();
    private static final PellandoActivity INSTANCE = new PellandoActivity();

    private static synchronized void record(String call) { CALLS.add(call); }

    public static Object create() { return INSTANCE; }
    public static int isGPGSupported() { record("isGPGSupported"); return 1; }
    public static long collectScore() { record("collectScore"); return 7; }
    public void signIn() { record("signIn"); throw new IllegalStateException("host failure"); }
    public static void exitGame() { record("exitGame"); }

    public static native void gameCallCppFunction(String text);
    public static native void callCppCallback();
}
