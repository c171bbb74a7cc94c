// Starting and stopping the engine in either mode, and screenshots.
#include "engine/backend.h"

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_libs.h"
#include "engine/sdl/window_view.h"
#include "engine/view.h"

#include <SDL.h>

namespace engine {

namespace {

// Kept between screenshots so that textures are made once.
std::unique_ptr<sdl::Canvas>& screenshotCanvas() {
    static std::unique_ptr<sdl::Canvas> canvas;
    return canvas;
}

// The application's wishes for the GL surface, asked before the window exists; they only matter
// when the window's renderer turns out to be GL.
void applySurfaceAttributes(const SurfaceAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisampling > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisampling);
}

}  // namespace

bool startEngine(Application& app, const EngineOptions& options) {
    if (!options.assetRoot.empty()) setAssetRoot(options.assetRoot);
    if (!sdl::ensureImageLibrary() || !sdl::ensureFontLibrary()) return false;
    auto& runner = SceneRunner::instance();
    if (options.headless) {
        setAudio(makeRecordingAudio());
        // With a view in place the application's own window step does nothing.
        runner.setView(std::make_unique<View>());
    } else {
        if (!sdl::ensureVideo()) return false;
        applySurfaceAttributes(app.surfaceAttributes());
        sdl::setWindowScale(options.windowScale);
        setAudio(makeMixerAudio());
    }
    if (!app.applicationDidFinishLaunching()) {
        log("engine", "the application did not finish launching", LogLevel::Error);
        return false;
    }
    if (!runner.view()) {
        log("engine", "the application has no view to show", LogLevel::Error);
        return false;
    }
    return true;
}

bool writeScreenshot(const std::string& pngFile) {
    auto& canvas = screenshotCanvas();
    const View* view = SceneRunner::instance().view();
    Size design = view ? view->designResolution() : Size{480, 950};
    if (canvas && (canvas->surface()->w != static_cast<int>(design.width) ||
                   canvas->surface()->h != static_cast<int>(design.height)))
        canvas.reset();
    if (!canvas) canvas = sdl::Canvas::create(design);
    if (!canvas) return false;
    canvas->drawFrame();
    return canvas->savePng(pngFile);
}

void stopEngine() {
    screenshotCanvas().reset();
    SceneRunner::instance().setView(nullptr);
    setAudio(makeRecordingAudio());  // closes the sound device
    sdl::closeFonts();
    sdl::shutDownLibraries();
    SDL_Quit();
}

}  // namespace engine
