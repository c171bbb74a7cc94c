// On the web a link opens in a new tab that gets no handle back to the game's page.
#include "engine/url_launch.h"

#include "engine/log.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(int, openInNewTab, (const char* url), {
    // With noopener the browser returns null even when the tab opened, so a throw is the only
    // failure it can tell us about.
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

}  // namespace

void launchUrl(const std::string& url) {
    if (!openInNewTab(url.c_str())) log("engine", "the browser refused to open a link", LogLevel::Warning);
}

}  // namespace engine
