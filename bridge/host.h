// How GameSharing reaches the host: by method name and signature, looked up at the time of each
// call. Two implementations: the host activity through JNI, and the desktop host.
#pragma once

#include <optional>
#include <string>

namespace host {

// Sends `text` to the host's `broadcastMessage`; false when it could not be delivered.
bool broadcastMessage(const std::string& text);
// Static methods of the host class: "()Z", "()V", "(I)V" and "()I". A method that is missing is
// skipped (nothing for the bool and int forms).
std::optional<bool> callStaticBool(const char* name);
void callStaticVoid(const char* name);
void callStaticVoidInt(const char* name, int value);
std::optional<int> callStaticInt(const char* name);
// An instance method "()V" of the object that the static `create` returns.
void callInstanceVoid(const char* name);

}  // namespace host
