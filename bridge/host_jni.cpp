// The host activity through JNI. The VM and a global reference to the host class are taken once,
// when the library is loaded and before any call can come in, so the bridge works from any thread
// attached to the VM without a lock, and the lookup does not depend on the calling thread's class
// loader (a thread attached later would not see the app's classes). Every Java exception raised
// by a lookup or a call is cleared here, never left pending for the host.
#include "bridge/game_sharing.h"
#include "bridge/host.h"
#include "bridge/host_class.h"
#include "bridge/utf16.h"
#include "engine/log.h"

#include <jni.h>

#include <limits>

namespace {

JavaVM* g_vm = nullptr;
jclass g_hostClass = nullptr;

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The calling thread's JNI environment for the length of one bridge call: a thread that is not
// attached to the VM is attached for the call and detached after it.
class EnvScope {
public:
    EnvScope() {
        if (!g_vm) return;
        jint status = g_vm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
        if (status == JNI_EDETACHED) {
            attached_ = g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK;
            if (!attached_) env_ = nullptr;
        } else if (status != JNI_OK) {
            env_ = nullptr;
        }
    }
    ~EnvScope() {
        if (attached_) g_vm->DetachCurrentThread();
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;
    JNIEnv* get() const { return env_; }

private:
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// The host class as a global reference, or null when the host has none.
jclass findHostClass(JNIEnv* env) {
    jclass found = env->FindClass(PELLANDO_HOST_CLASS);
    if (clearException(env) || !found) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return global;
}

jmethodID staticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (clearException(env)) return nullptr;
    return id;
}

// The activity object from the static `create`, as a local reference, or null.
jobject activity(JNIEnv* env, jclass cls) {
    jmethodID create = staticMethod(env, cls, "create", "()Ljava/lang/Object;");
    if (!create) return nullptr;
    jobject object = env->CallStaticObjectMethod(cls, create);
    if (clearException(env)) return nullptr;
    return object;
}

// Calls an instance method "(…)V" of the activity; `argument` may be null for "()V".
void callOnActivity(const char* name, const char* signature, const std::u16string* argument) {
    EnvScope scope;
    JNIEnv* env = scope.get();
    jclass cls = env ? g_hostClass : nullptr;
    if (!cls) return;
    jobject object = activity(env, cls);
    if (!object) return;
    // Only an object of the host class is called, as the method was looked up there.
    jmethodID method = env->IsInstanceOf(object, cls) ? env->GetMethodID(cls, name, signature) : nullptr;
    if (!clearException(env) && method) {
        if (argument) {
            jstring text =
                env->NewString(reinterpret_cast<const jchar*>(argument->data()), static_cast<jsize>(argument->size()));
            if (!clearException(env) && text) {
                env->CallVoidMethod(object, method, text);
                clearException(env);
                env->DeleteLocalRef(text);
            }
        } else {
            env->CallVoidMethod(object, method);
            clearException(env);
        }
    }
    env->DeleteLocalRef(object);
}

template <typename Call>
void withStatic(const char* name, const char* signature, Call call) {
    EnvScope scope;
    JNIEnv* env = scope.get();
    jclass cls = env ? g_hostClass : nullptr;
    if (!cls) return;
    if (jmethodID method = staticMethod(env, cls, name, signature)) {
        call(env, cls, method);
        clearException(env);
    }
}

}  // namespace

namespace host {

bool broadcastMessage(const std::string& text) {
    std::u16string utf16;
    if (!utf8ToUtf16(text, utf16)) {
        engine::log("bridge", "host message is not valid UTF-8; not sent", engine::LogLevel::Warning);
        return false;
    }
    // A Java string's length is a jsize; a longer text would be cut short by the cast.
    if (utf16.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        engine::log("bridge", "host message is longer than a Java string can be; not sent", engine::LogLevel::Warning);
        return false;
    }
    callOnActivity("broadcastMessage", "(Ljava/lang/String;)V", &utf16);
    return true;
}

std::optional<bool> callStaticBool(const char* name) {
    std::optional<bool> result;
    withStatic(name, "()Z", [&](JNIEnv* env, jclass cls, jmethodID m) {
        jboolean value = env->CallStaticBooleanMethod(cls, m);
        if (!env->ExceptionCheck()) result = value == JNI_TRUE;
    });
    return result;
}

void callStaticVoid(const char* name) {
    withStatic(name, "()V", [](JNIEnv* env, jclass cls, jmethodID m) { env->CallStaticVoidMethod(cls, m); });
}

void callStaticVoidInt(const char* name, int value) {
    withStatic(name, "(I)V", [value](JNIEnv* env, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, static_cast<jint>(value));
    });
}

std::optional<int> callStaticInt(const char* name) {
    std::optional<int> result;
    withStatic(name, "()I", [&](JNIEnv* env, jclass cls, jmethodID m) {
        jint value = env->CallStaticIntMethod(cls, m);
        if (!env->ExceptionCheck()) result = value;
    });
    return result;
}

void callInstanceVoid(const char* name) { callOnActivity(name, "()V", nullptr); }

}  // namespace host

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) g_hostClass = findHostClass(env);
    return JNI_VERSION_1_6;
}

// The host hands the game a text; the game has no use for it yet.
JNIEXPORT void JNICALL PELLANDO_HOST_NATIVE(gameCallCppFunction)(JNIEnv* env, jobject, jstring text) {
    if (!text) return;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) env->ReleaseStringUTFChars(text, chars);
    clearException(env);
}

JNIEXPORT void JNICALL PELLANDO_HOST_NATIVE(callCppCallback)(JNIEnv*, jobject) { GameSharing::deliverScore(); }

}  // extern "C"
