// The desktop host: no host activity and no Play Games. A message is recorded as the driver event
// "host MESSAGE"; every Play Games method counts as missing, so the operations see "not supported".
#include "bridge/host.h"

#include "engine/events.h"

namespace host {

bool broadcastMessage(const std::string& text) {
    engine::events().record("host " + text);
    return true;
}

std::optional<bool> callStaticBool(const char*) { return std::nullopt; }
void callStaticVoid(const char*) {}
void callStaticVoidInt(const char*, int) {}
std::optional<int> callStaticInt(const char*) { return std::nullopt; }
void callInstanceVoid(const char*) {}

}  // namespace host
