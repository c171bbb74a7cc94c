// Opening the window and presenting frames in it.
#include "engine/sdl/window_view.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/frame.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_image.h"
#include "engine/sdl/sdl_libs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

// Opens a window with a renderer, paints frames through the painter and turns mouse positions back
// into design points. The scale kept here is read when a window is opened, so setWindowScale has
// to be called before that and leaves an open window as it is. Opening picks an accelerated
// renderer first and falls back to SDL's software one. Both drawing calls paint the whole frame
// with render and then present it; drawAndCapture reads the pixels in between.
float& windowScale() {
    static float scale = 1;
    return scale;
}

// Mesa's software rasterisers present themselves as a GPU, yet SDL's own software renderer
// draws this game several times cheaper (measured under Xvfb: a tenth of the processor time).
bool isSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Only names beginning with "opengl" go on, which takes in "opengles2" too; for other
    // renderers the answer is false without a call into GL.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    // glGetString gives an answer only while a GL context is current; it is looked up through SDL
    // at run time.
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    return name &&
           (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer"));
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A renderer asked for by name (SDL_RENDER_DRIVER) is left as chosen.
    if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && isSoftwareGl(renderer)) {
        // SDL allows one renderer per window, so the first must go before the software one can be
        // made.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        // Present straight to the window, not through the software GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace

void setWindowScale(float scale) {
    // Written as !(scale > 0) so that NaN is caught along with zero and negatives; infinity passes
    // that test and is stopped by isfinite.
    if (!(scale > 0) || !std::isfinite(scale)) {
        log("engine", "window scale " + std::to_string(scale) + " ignored; using 1", LogLevel::Warning);
        scale = 1;
    }
    windowScale() = scale;
}

std::unique_ptr<WindowView> WindowView::open(const std::string& title, Size frame) {
    if (!ensureVideo()) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A width of 320 at scale 1.5 opens 480 wide; at scale 0.001 it rounds to 0 and is raised to
    // 1.
    int w = std::max(1, static_cast<int>(std::lround(frame.width * windowScale())));
    int h = std::max(1, static_cast<int>(std::lround(frame.height * windowScale())));
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log("engine", std::string("cannot open the window: ") + SDL_GetError(), LogLevel::Error);
        return nullptr;
    }
    SDL_Renderer* renderer = createRenderer(window);
    if (!renderer) {
        log("engine", std::string("cannot draw in the window: ") + SDL_GetError(), LogLevel::Error);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    log("engine", std::string("drawing with the ") + (info.name ? info.name : "unknown") + " renderer",
        LogLevel::Debug);
    // The constructor is private, so make_unique cannot reach it. From here on the view owns the
    // window and the renderer; on the failure paths above they are released by hand.
    return std::unique_ptr<WindowView>(new WindowView(window, renderer));
}

WindowView::WindowView(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), painter_(std::make_unique<SdlPainter>(renderer)) {}

WindowView::~WindowView() {
    painter_.reset();  // its textures go before their renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void WindowView::setIcon(const std::string& imageFile) {
    // The cast gives null for a missing image as well as for one that is not an SdlImage; the icon
    // then stays as it was.
    const auto image = std::dynamic_pointer_cast<const SdlImage>(loadImage(imageFile));
    if (image) SDL_SetWindowIcon(window_, image->surface());
}

void WindowView::render() { paintFrame(*painter_, designResolution()); }

void WindowView::drawFrame() {
    render();
    SDL_RenderPresent(renderer_);
}

SDL_Surface* WindowView::drawAndCapture() {
    render();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Sized in output pixels, not window points. If the surface cannot be made, the frame is still
    // presented and null returned.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Pixels must be read before presenting: afterwards the back buffer's content is undefined.
    if (picture &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) != 0) {
        log("engine", std::string("cannot read the window's pixels: ") + SDL_GetError(), LogLevel::Warning);
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
    SDL_RenderPresent(renderer_);
    return picture;
}

Vec2 WindowView::toDesign(int windowX, int windowY) const {
    // On high-density screens the renderer has more pixels than the window has points.
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // With a window 400 wide and an output of 800, x = 100 becomes pixel 200, which the letterbox
    // then maps to the design area. The starting values of 1 and the max keep the division from
    // meeting zero.
    float px = windowX * static_cast<float>(outputW) / std::max(1, windowW);
    float py = windowY * static_cast<float>(outputH) / std::max(1, windowH);
    return Letterbox::fit(designResolution(), outputW, outputH).toDesign({px, py});
}

}  // namespace engine::sdl

namespace engine {

std::unique_ptr<View> View::createWindow(const std::string& title, Size frame) {
    return sdl::WindowView::open(title, frame);
}

}  // namespace engine
