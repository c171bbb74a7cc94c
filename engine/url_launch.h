// Opening a link the URL opener has already checked, by the platform's own means (the desktop's
// opener program, or a new browser tab on the web).
#pragma once

#include <string>

namespace engine {

void launchUrl(const std::string& url);

}  // namespace engine
