// Native side of the bridge test: drives GameSharing from Java and reports what it did.
#include "app/data_singleton.h"
#include "bridge/game_sharing.h"
#include "engine/message_box.h"

#include <jni.h>

#include <string>
#include <thread>

namespace {

// Copies the Java array into a string, so nothing has to be released afterwards and the text
// outlives the call. Taking raw bytes keeps the message exactly as sent, without a conversion from
// a Java string.
std::string bytes(JNIEnv* env, jbyteArray array) {
    std::string out(static_cast<std::size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// Owns the text behind the raw pointer set in send. It is global so that the pointer stays valid
// after send returns, until the next message replaces it.
std::string g_message;
// Only ever raised, never reset, so a test has to compare it with an earlier reading.
int g_callbackRuns = 0;

void send(const std::string& message) {
    g_message = message;
    DataSingleton::getInstance()->host_message = g_message.c_str();
    GameSharing::broadcastMessage();
}

}  // namespace

// The JVM finds these functions by name, so package, class and method must match the Java side
// exactly.
#define TEST_NATIVE(name) Java_org_pellando_test_BridgeTest_##name

extern "C" {

JNIEXPORT void JNICALL TEST_NATIVE(broadcast)(JNIEnv* env, jclass, jbyteArray m) { send(bytes(env, m)); }

JNIEXPORT void JNICALL TEST_NATIVE(broadcastFromNativeThread)(JNIEnv* env, jclass, jbyteArray m) {
    // Copied before the thread starts, because a JNIEnv and its local references belong to the
    // calling thread. The join makes the broadcast complete before Java continues.
    std::string message = bytes(env, m);
    std::thread([message] { send(message); }).join();
}

JNIEXPORT void JNICALL TEST_NATIVE(submitScore)(JNIEnv*, jclass, jint a, jint b) { GameSharing::SubmitScore(a, b); }

JNIEXPORT void JNICALL TEST_NATIVE(showLeaderboards)(JNIEnv*, jclass, jint b) { GameSharing::ShowLeaderboards(b); }

JNIEXPORT void JNICALL TEST_NATIVE(requestScore)(JNIEnv*, jclass) {
    GameSharing::RequestCurrentScoreFromLeaderboard(1, [] { ++g_callbackRuns; });
}

JNIEXPORT jboolean JNICALL TEST_NATIVE(requestInProgress)(JNIEnv*, jclass) {
    return GameSharing::requestIsBeingProcessed ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL TEST_NATIVE(localPlayerScore)(JNIEnv*, jclass) { return GameSharing::localPlayerScore; }

JNIEXPORT jint JNICALL TEST_NATIVE(callbackRuns)(JNIEnv*, jclass) { return g_callbackRuns; }

JNIEXPORT void JNICALL TEST_NATIVE(activateStdErrorHandler)(JNIEnv*, jclass) { GameSharing::ActivateStdErrorHandler(); }

JNIEXPORT jstring JNICALL TEST_NATIVE(messageBox)(JNIEnv* env, jclass) {
    const engine::MessageBoxView* box = engine::currentMessageBox();
    // With no box open Java receives an empty string, not null.
    std::string text = box ? box->title + "|" + box->text : "";
    return env->NewStringUTF(text.c_str());
}

JNIEXPORT void JNICALL TEST_NATIVE(signIn)(JNIEnv*, jclass) { GameSharing::SignIn(); }

JNIEXPORT void JNICALL TEST_NATIVE(exitGame)(JNIEnv*, jclass) { GameSharing::ExitGame(); }

JNIEXPORT jboolean JNICALL TEST_NATIVE(gpgAvailable)(JNIEnv*, jclass) {
    return GameSharing::IsGPGAvailable() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
