// The problem server's base address.
#include "catalogue/server_address.h"

namespace {
std::string& base() {
    static std::string value;
    return value;
}
}  // namespace

void setProblemServerBase(const std::string& b) { base() = b; }

std::string problemServerUrl(const std::string& path) {
    const std::string& b = base();
    if (!b.empty() && b.back() == '/') return b + path;
    return b + "/" + path;
}
