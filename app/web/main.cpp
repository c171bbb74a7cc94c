// The game's entry point in a web page: the store in the browser, the problem set from the
// page's own origin, then the page's frame loop. There is no embedded server: a page cannot
// listen, and the origin that served the page serves the problem set.
#include "app/app_main.h"
#include "app/game_probe.h"
#include "catalogue/server_address.h"
#include "driver/script_runner.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/store.h"

#include <emscripten.h>

#include <sstream>
#include <string>

namespace {

// The page's address up to its folder: the problem set lives beside the page, so a copy of
// the site under any path finds its own.
// clang-format off
EM_JS(char*, pageBase, (), {
    let base = new URL(".", window.location.href).href;
    if (base.endsWith("/")) base = base.slice(0, -1);
    const size = lengthBytesUTF8(base) + 1;
    const text = _malloc(size);
    stringToUTF8(base, text, size);
    return text;
});
// clang-format on

}  // namespace

// What the headless driver's `print` commands show, one command a line, for the page's tests:
// the same views of the game's state as the driver's scenarios read; `dismiss` closes the message
// box. Commands that would move the game's clock are refused: the browser's clock drives it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellando_query(const char* commands) {
    static std::string answer;
    std::istringstream in(commands ? commands : "");
    std::ostringstream script, out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("print ", 0) != 0 && line != "dismiss") {
            answer = "error: only print and dismiss are answered\n";
            return answer.c_str();
        }
        script << line << '\n';
    }
    std::istringstream lines(script.str());
    driver::runScript(lines, out);
    engine::events().setRecording(false);
    answer = out.str();
    return answer.c_str();
}

int main() {
    engine::setStore(engine::openStore(engine::defaultStorePath()));
    char* base = pageBase();
    setProblemServerBase(base);
    free(base);

    static GameProbeImpl probe;
    driver::setProbe(&probe);
    AppMain& app = nativeStart();
    engine::EngineOptions options;
    options.assetRoot = "/assets";  // where the page's data package is mounted
    if (!engine::startEngine(app, options)) return 1;
    return engine::runWindowLoop(app);
}
