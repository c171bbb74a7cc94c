// Whole frames through the software renderer: clipping nodes with rectangular masks (alone,
// nested as the game nests them, inverted), slides, sprites of missing files, the message box
// and the screenshot file.
#include "engine/backend.h"
#include "engine/clipping_node.h"
#include "engine/color_layer.h"
#include "engine/events.h"
#include "engine/message_box.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sdl/canvas.h"
#include "engine/sprite.h"
#include "tests/render/fixtures.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

using render_test::argb;
using render_test::pixel;

constexpr std::uint32_t kRed = argb(255, 255, 0, 0);
constexpr std::uint32_t kBlack = argb(255, 0, 0, 0);

std::shared_ptr<engine::Scene> sceneOf(engine::Color4 background) {
    auto scene = std::make_shared<engine::Scene>();
    scene->init();
    auto* layer = new engine::ColorLayer();
    layer->initWithColor(background, 480, 950);
    scene->addChild(layer);
    return scene;
}

void show(std::shared_ptr<engine::Scene> scene) {
    auto& runner = engine::SceneRunner::instance();
    runner.replaceScene(std::move(scene));
    runner.frame(1.0f / 60);
}

// A 100 x 100 red sprite and a mask sprite: transparent 100 x 100 with an opaque 40 x 20
// rectangle whose top-left pixel is (10, 30). Both are centred on their parent's origin.
engine::Sprite* redSquare() {
    return engine::Sprite::create(render_test::writePng("red.png", 100, 100, argb(255, 255, 0, 0), 0, {}));
}
engine::Sprite* mask() {
    return engine::Sprite::create(
        render_test::writePng("mask.png", 100, 100, argb(0, 0, 0, 0), argb(255, 255, 255, 255), {10, 30, 40, 20}));
}

class SceneDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAssetRoot(PELLANDO_ASSET_DIR);
        canvas = engine::sdl::Canvas::create({480, 950});
        ASSERT_TRUE(canvas);
    }
    std::uint32_t drawn(int x, int designY) {
        if (!fresh) canvas->drawFrame();
        fresh = true;
        return pixel(canvas->surface(), x, 949 - designY);
    }
    void redraw() { fresh = false; }
    std::unique_ptr<engine::sdl::Canvas> canvas;
    bool fresh = false;
};

// On a clipping node at (200, 300) the mask covers 150..250 both ways, and its opaque rectangle
// design x 160..200, y 300..320 (its rows 30..50 from the top are 50..70 from the bottom).
TEST_F(SceneDrawing, ClippingNodeShowsOnlyTheMasksOpaqueRectangle) {
    for (bool nested : {false, true}) {
        auto scene = sceneOf({0, 0, 0, 255});
        auto* inner = engine::ClippingNode::create(mask());
        inner->setAlphaThreshold(0);
        inner->addChild(redSquare());
        engine::Node* top = inner;
        if (nested) {
            // As the board and the thumbnails do it: the inner clipper is the outer one's stencil
            // and its only child.
            auto* outer = engine::ClippingNode::create(inner);
            outer->addChild(inner);
            top = outer;
        }
        top->setPosition(200, 300);
        scene->addChild(top);
        show(scene);
        redraw();
        SCOPED_TRACE(nested ? "nested" : "alone");
        EXPECT_EQ(drawn(161, 301), kRed);
        EXPECT_EQ(drawn(199, 319), kRed);
        EXPECT_EQ(drawn(159, 310), kBlack);
        EXPECT_EQ(drawn(201, 310), kBlack);
        EXPECT_EQ(drawn(180, 298), kBlack);
        EXPECT_EQ(drawn(180, 322), kBlack);
    }
}

TEST_F(SceneDrawing, InvertedClippingShowsEverythingButTheMask) {
    auto scene = sceneOf({0, 0, 0, 255});
    auto* clip = engine::ClippingNode::create(mask());
    clip->setAlphaThreshold(0);
    clip->setInverted(true);
    clip->addChild(redSquare());
    clip->setPosition(200, 300);
    scene->addChild(clip);
    show(scene);
    EXPECT_EQ(drawn(180, 310), kBlack);
    EXPECT_EQ(drawn(155, 310), kRed);
    EXPECT_EQ(drawn(180, 260), kRed);
    EXPECT_EQ(drawn(240, 345), kRed);
    EXPECT_EQ(drawn(120, 310), kBlack);  // outside the red square itself
}

// Stencils other than a picture: a colour layer clips to its rectangle, any other node to the
// bounding box of what it holds; a missing or hidden stencil lets nothing through, or everything
// when inverted.
TEST_F(SceneDrawing, OtherStencilsClipToTheirRectangles) {
    auto layerStencil = [] {
        auto* layer = new engine::ColorLayer();
        layer->initWithColor({255, 255, 255, 255}, 40, 20);
        layer->setPosition(-40, 0);  // x 160..200, y 300..320 on the clipper at (200, 300)
        return static_cast<engine::Node*>(layer);
    };
    auto groupStencil = [] {
        auto* group = new engine::Node();
        auto* piece = new engine::ColorLayer();
        piece->initWithColor({255, 255, 255, 255}, 40, 20);
        group->addChild(piece);
        group->setPosition(-40, 0);
        return group;
    };
    auto hiddenStencil = [&] {
        engine::Node* n = layerStencil();
        n->setVisible(false);
        return n;
    };
    struct Case {
        const char* name;
        std::function<engine::Node*()> stencil;
        bool inverted;
        std::uint32_t inside, outside;  // at (180, 310) and at (155, 260)
    } cases[] = {
        {"colour layer", layerStencil, false, kRed, kBlack},
        {"group of nodes", groupStencil, false, kRed, kBlack},
        {"no stencil", [] { return nullptr; }, false, kBlack, kBlack},
        {"hidden stencil", hiddenStencil, false, kBlack, kBlack},
        {"no stencil, inverted", [] { return nullptr; }, true, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = sceneOf({0, 0, 0, 255});
        auto* clip = engine::ClippingNode::create(c.stencil());
        clip->setInverted(c.inverted);
        clip->addChild(redSquare());
        clip->setPosition(200, 300);
        scene->addChild(clip);
        show(scene);
        redraw();
        EXPECT_EQ(drawn(180, 310), c.inside);
        EXPECT_EQ(drawn(155, 260), c.outside);
    }
}

TEST_F(SceneDrawing, ScrollViewShowsItsContainerOnlyInsideItsFrame) {
    auto scene = sceneOf({0, 0, 0, 255});
    auto* view = engine::ScrollView::create();
    view->setContentSize({100, 60});
    view->setInnerContainerSize({100, 300});
    auto* content = new engine::ColorLayer();
    content->initWithColor({255, 0, 0, 255}, 300, 300);
    view->addChild(content);
    view->setPosition(100, 400);
    scene->addChild(view);
    show(scene);
    EXPECT_EQ(drawn(150, 430), kRed);
    EXPECT_EQ(drawn(150, 470), kBlack);  // above the frame
    EXPECT_EQ(drawn(150, 390), kBlack);  // below it
    EXPECT_EQ(drawn(210, 430), kBlack);  // right of it, where the content is wider than the frame
}

TEST_F(SceneDrawing, ATallerContainerShowsAScrollBarUnlessItIsSwitchedOff) {
    for (bool bar : {true, false}) {
        auto scene = sceneOf({0, 0, 0, 255});
        auto* view = engine::ScrollView::create();
        view->setContentSize({100, 60});
        view->setInnerContainerSize({100, 300});
        view->setScrollBarEnabled(bar);
        auto* content = new engine::ColorLayer();
        content->initWithColor({255, 0, 0, 255}, 100, 300);
        view->addChild(content);
        view->setPosition(100, 400);
        scene->addChild(view);
        show(scene);
        redraw();
        // At the top of the container the bar stands at the top of the frame's right edge.
        EXPECT_EQ(drawn(195, 450) != kRed, bar);
        EXPECT_EQ(drawn(195, 410), kRed);
        EXPECT_EQ(drawn(150, 450), kRed);
    }
}

TEST_F(SceneDrawing, SlideShowsTheIncomingSceneBesideTheOutgoingOne) {
    auto& runner = engine::SceneRunner::instance();
    show(sceneOf({0, 0, 255, 255}));
    runner.replaceScene(sceneOf({0, 255, 0, 255}), engine::Slide::FromRight, 0.5f);
    runner.frame(1.0f / 60);  // the change starts
    runner.frame(0.25f);  // half-way
    ASSERT_TRUE(runner.inTransition());
    auto shown = runner.shownScenes();
    ASSERT_EQ(shown.size(), 2u);
    int edge = static_cast<int>(shown[1].offsetX);
    EXPECT_EQ(drawn(edge - 5, 400), argb(255, 0, 0, 255));
    EXPECT_EQ(drawn(edge + 5, 400), argb(255, 0, 255, 0));
    runner.frame(0.5f);
}

TEST_F(SceneDrawing, SpriteOfAMissingFileIsEmptyAndDrawsNothing) {
    engine::events().take();
    engine::events().setRecording(true);
    auto scene = sceneOf({0, 0, 0, 255});
    const std::string missing = render_test::freshName("images/not_there", ".png");
    engine::Sprite* sprite = engine::Sprite::create(missing);
    sprite->setPosition(240, 475);
    scene->addChild(sprite);
    show(scene);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{}));
    EXPECT_EQ(drawn(240, 475), kBlack);
    auto lines = engine::events().take();
    engine::events().setRecording(false);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(missing) != std::string::npos; }),
              1);
}

TEST_F(SceneDrawing, MessageBoxDimsTheSceneAndShowsItsPanel) {
    show(sceneOf({255, 255, 255, 255}));
    engine::showMessageBox("NO WAY BLACK!", "Alert");
    const engine::MessageBoxView* box = engine::currentMessageBox();
    ASSERT_TRUE(box);
    std::uint32_t outside = drawn(5, 5);
    EXPECT_LT((outside >> 16) & 0xff, 200u);  // dimmed white
    std::uint32_t button = drawn(static_cast<int>(box->okButton.x + 3), static_cast<int>(box->okButton.y + 3));
    EXPECT_NE(button, outside);
    engine::dismissMessageBox();
}

TEST_F(SceneDrawing, ScreenshotIsTheDrawnFrameAsA480By950Png) {
    auto scene = sceneOf({10, 20, 30, 255});
    auto* clip = engine::ClippingNode::create(mask());
    clip->setAlphaThreshold(0);
    clip->addChild(redSquare());
    clip->setPosition(200, 300);
    scene->addChild(clip);
    show(scene);
    std::string file =
        (std::filesystem::temp_directory_path() / ("pellando_render_shot_" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(engine::writeScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 480);
    EXPECT_EQ(shot->h, 950);
    EXPECT_EQ(pixel(shot, 5, 5), argb(255, 10, 20, 30));
    EXPECT_EQ(pixel(shot, 180, 949 - 310), kRed);
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
}

}  // namespace
