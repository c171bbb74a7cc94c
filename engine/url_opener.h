// The system's URL opener: only http:// and https:// links are opened, on the desktop by running
// its opener program directly with the link as its one argument (never through a shell), on the
// web in a new tab without a handle back to the game. Anything else is logged and ignored.
// Headless mode records "url URL" and opens nothing.
#pragma once

#include <string>

namespace engine {

void openUrl(const std::string& url);

// Headless mode: links are only recorded, no program is started (the driver turns it on).
void setUrlOpenerHeadless(bool headless);

}  // namespace engine
