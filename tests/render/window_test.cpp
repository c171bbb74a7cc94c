// The desktop window under a virtual X server: it opens titled and sized for the design area,
// its first frame is a real picture, it agrees with the headless screenshot, and its loop turns
// mouse, keyboard and minimising into touches, typing and background/foreground.
#include "engine/application.h"
#include "engine/backend.h"
#include "engine/clipping_node.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/window_view.h"
#include "engine/sprite.h"
#include "engine/text_field.h"
#include "tests/render/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

using render_test::argb;
using render_test::pixel;

// A scene with every kind of drawing: a colour layer, scaled and faded sprites, Korean text
// and a clipped board-like picture.
std::shared_ptr<engine::Scene> busyScene() {
    auto scene = std::make_shared<engine::Scene>();
    scene->init();
    auto* layer = new engine::ColorLayer();
    layer->initWithColor({214, 170, 110, 255}, 480, 950);
    scene->addChild(layer);
    std::string stone =
        render_test::writePng("stone.png", 70, 70, argb(0, 0, 0, 0), argb(255, 30, 30, 30), {5, 5, 60, 60});
    for (int i = 0; i < 8; ++i) {
        auto* s = engine::Sprite::create(stone);
        s->setScale(0.53f);
        s->setOpacity(static_cast<std::uint8_t>(255 - 20 * i));
        s->setPosition(40 + 50 * i, 800);
        scene->addChild(s);
    }
    auto* label = engine::Label::createWithTTF("사활 문제 Level 1", "fonts/bongothic_bold.ttf", 30);
    label->setTextColor({40, 20, 10, 255});
    label->setPosition(240, 700);
    scene->addChild(label);
    auto* clip = engine::ClippingNode::create(engine::Sprite::create(render_test::writePng(
        "window_mask.png", 300, 300, argb(0, 0, 0, 0), argb(255, 255, 255, 255), {20, 20, 260, 260})));
    clip->setAlphaThreshold(0);
    clip->addChild(engine::Sprite::create(render_test::writePng("board.png", 400, 400, argb(255, 230, 190, 120),
                                                                argb(255, 20, 20, 20), {0, 195, 400, 10})));
    clip->setPosition(240, 350);
    scene->addChild(clip);
    return scene;
}

class TestApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto& runner = engine::SceneRunner::instance();
        if (!runner.view()) runner.setView(engine::View::createWindow("PELLANDO", {480, 950}));
        runner.runWithScene(busyScene());
        return true;
    }
    void applicationDidEnterBackground() override {
        ++background;
        engine::SceneRunner::instance().stopLoop();
    }
    void applicationWillEnterForeground() override {
        ++foreground;
        engine::SceneRunner::instance().startLoop();
    }
    engine::SurfaceAttributes surfaceAttributes() override { return {}; }
    int background = 0;
    int foreground = 0;
};

TestApp app;

class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::EngineOptions options;
        options.assetRoot = PELLANDO_ASSET_DIR;
        ASSERT_TRUE(engine::startEngine(app, options));
    }
    static engine::sdl::WindowView* view() {
        return dynamic_cast<engine::sdl::WindowView*>(engine::SceneRunner::instance().view());
    }
    static SDL_Surface* firstFrame() {
        engine::SceneRunner::instance().frame(1.0f / 60);
        return view()->drawAndCapture();
    }
};

TEST_F(Window, OpensTitledAtTheDesignSizeAndItsFirstFrameIsAPicture) {
    ASSERT_TRUE(view());
    EXPECT_STREQ(SDL_GetWindowTitle(view()->window()), "PELLANDO");
    int w = 0, h = 0;
    SDL_GetWindowSize(view()->window(), &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 950);
    SDL_Surface* frame = firstFrame();
    ASSERT_TRUE(frame);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame->h; y += 5)
        for (int x = 0; x < frame->w; x += 5) colours.insert(pixel(frame, x, y) | 0xff000000u);
    EXPECT_GT(colours.size(), 10u);
    SDL_FreeSurface(frame);
}

TEST_F(Window, MatchesTheHeadlessScreenshotPixelForPixelWithinATolerance) {
    SDL_Surface* window = firstFrame();
    ASSERT_TRUE(window);
    auto canvas = engine::sdl::Canvas::create({480, 950});
    ASSERT_TRUE(canvas);
    canvas->drawFrame();
    ASSERT_EQ(window->w, canvas->surface()->w);
    ASSERT_EQ(window->h, canvas->surface()->h);
    long total = 0;
    int far = 0;
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            std::uint32_t a = pixel(window, x, y), b = pixel(canvas->surface(), x, y);
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            total += worst;
            far += worst > 24;
        }
    }
    int pixels = window->w * window->h;
    // Filtering differs a little between renderers at the edges of scaled pictures and glyphs.
    EXPECT_LT(static_cast<double>(total) / pixels, 1.0);
    EXPECT_LT(far, pixels / 200);
    SDL_FreeSurface(window);
}

TEST_F(Window, AWiderWindowLetterboxesThePictureAndMapsTheMouseThroughTheBars) {
    SDL_SetWindowSize(view()->window(), 960, 950);
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(view()->renderer(), &w, &h);
    ASSERT_EQ(w, 960);
    SDL_Surface* frame = firstFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(pixel(frame, 100, 400) & 0xffffffu, 0u);  // left bar
    EXPECT_EQ(pixel(frame, 860, 400) & 0xffffffu, 0u);  // right bar
    EXPECT_NE(pixel(frame, 480, 400) & 0xffffffu, 0u);  // the design area
    SDL_FreeSurface(frame);
    engine::Vec2 p = view()->toDesign(240 + 100, 200);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 750);
    SDL_SetWindowSize(view()->window(), 480, 950);
    SDL_PumpEvents();
}

TEST_F(Window, TheScaleOptionSizesTheWindowAndTheDesignAreaFollows) {
    engine::sdl::setWindowScale(0.5f);
    auto small = engine::View::createWindow("PELLANDO", {480, 950});
    engine::sdl::setWindowScale(1);
    auto* window = dynamic_cast<engine::sdl::WindowView*>(small.get());
    ASSERT_TRUE(window);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 475);
    engine::Vec2 topRight = window->toDesign(240, 0);
    EXPECT_FLOAT_EQ(topRight.x, 480);
    EXPECT_FLOAT_EQ(topRight.y, 950);
}

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(Window, LoopTurnsMouseKeysAndMinimisingIntoTouchesTypingAndBackground) {
    auto& runner = engine::SceneRunner::instance();
    auto scene = busyScene();
    auto* field = engine::TextField::create("number", "fonts/bongothic-Normal.ttf", 24);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    field->setPosition(240, 100);
    scene->addChild(field);
    std::vector<std::pair<char, engine::Vec2>> touches;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onTouchBegan = [&](engine::Touch& t) {
        touches.push_back({'b', t.location});
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch& t) { touches.push_back({'m', t.location}); };
    listener->onTouchEnded = [&](engine::Touch& t) { touches.push_back({'e', t.location}); };
    scene->touchDispatch().addListener(listener, 1);
    runner.replaceScene(scene);
    runner.frame(1.0f / 60);
    // The window's own showing and hiding at start-up is not what this test is about.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    push(mouse(SDL_MOUSEMOTION, 110, 250));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 300));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "12");
    push(text);
    std::strcpy(text.text.text, "34");
    push(text);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    push(back);
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(engine::runWindowLoop(app), 0);

    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].first, 'b');
    EXPECT_EQ(touches[0].second, (engine::Vec2{100, 750}));
    EXPECT_EQ(touches[1].second, (engine::Vec2{110, 700}));
    EXPECT_EQ(touches[2].first, 'e');
    EXPECT_EQ(touches[2].second, (engine::Vec2{120, 650}));
    EXPECT_EQ(field->getString(), "12");  // "1234" cut to 3 characters, then one deleted
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    EXPECT_TRUE(runner.loopRunning());
}

}  // namespace
