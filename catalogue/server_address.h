// The problem server's base address (scheme and host, and a path prefix if any): the one setting
// besides the store. Set by the game's main from --server, PELLANDO_SERVER or the embedded server.
#pragma once

#include <string>

void setProblemServerBase(const std::string& base);
// The address of `path` (e.g. "go/api/apilist.php?getqsu=y") under the base address.
std::string problemServerUrl(const std::string& path);
