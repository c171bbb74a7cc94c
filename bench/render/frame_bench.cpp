// One frame of a tree the size of the solve scene, built from the game's own pictures: the
// board of 19 x 19 points with fourteen sprites each (5,054 sprites, most hidden) inside the two
// nested clipping nodes, the frame, the controls and 30 labels; about 400 things show. Drawn
// by the software renderer at 480 x 950, as the headless screenshots are.
#include "catalogue/draw_depths.h"
#include "engine/clipping_node.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sdl/canvas.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const kPointSprites[14] = {
    "black_stone.png",       "black_semo_stone.png",
    "black_round_stone.png", "black_last_stone.png",
    "white_stone.png",       "white_semo_stone.png",
    "white_round_stone.png", "white_last_stone.png",
    "A_pyosik.png",          "B_pyosik.png",
    "C_pyosik.png",          "D_pyosik.png",
    "E_pyosik.png",          "cross.png",
};

engine::Sprite* board() {
    auto* badukpan = engine::Sprite::create("badukpan.png");
    badukpan->setScale(1.2f);
    badukpan->setPosition(180, -200);  // the large top-left corner
    for (int row = 0; row < 19; ++row) {
        for (int column = 0; column < 19; ++column) {
            for (int kind = 0; kind < 14; ++kind) {
                auto* s = engine::Sprite::create(kPointSprites[kind]);
                if (kind != 13) s->setScale(0.53f);
                s->setPosition(static_cast<float>(25 + 37.1 * column), static_cast<float>(696 - 37.1 * row));
                // A busy corner: stones on most points of the window, marks on a few.
                bool inWindow = row <= 11 && column <= 11;
                bool shown =
                    inWindow && ((kind == 0 && (row + column) % 2 == 0) || (kind == 4 && (row + column) % 2 == 1) ||
                                 (kind == 8 && row % 4 == 0 && column % 3 == 0));
                s->setVisible(shown);
                badukpan->addChild(s);
            }
        }
    }
    return badukpan;
}

std::shared_ptr<engine::Scene> solveSizedScene() {
    auto scene = std::make_shared<engine::Scene>();
    scene->init();
    auto* background = new engine::ColorLayer();
    background->initWithColor({236, 224, 200, 255}, 480, 950);
    scene->addChild(background);

    auto* frame = engine::Sprite::create("matchopp_solve.png");
    frame->setPosition(240, 475);
    frame->setGlobalZOrder(kCardDepth);
    frame->setOpacity(0);  // only a container, as in the game
    scene->addChild(frame);
    auto* mask = engine::Sprite::create("solve_mask.png");
    mask->setPosition(-10, 0);
    auto* inner = engine::ClippingNode::create(mask);
    inner->setAlphaThreshold(0);
    inner->addChild(board());
    auto* outer = engine::ClippingNode::create(inner);
    outer->addChild(inner);
    outer->setGlobalZOrder(kBoardClipDepth);
    outer->setPosition(frame->getContentSize().width / 2 + 10, frame->getContentSize().height / 2);
    frame->addChild(outer);

    const char* controls[] = {"left2_btn.png",    "left_btn.png", "right_btn.png", "right2_btn.png",  "reload_btn.png",
                              "practice_btn.png", "end_btn.png",  "next_btn.png",  "lecture_btn.png", "more_btn.png"};
    for (int i = 0; i < 10; ++i) {
        auto* b = engine::Sprite::create(controls[i]);
        b->setScale(0.8f);
        b->setPosition(48 + 96 * (i % 5), 60 + 90 * (i / 5));
        scene->addChild(b);
    }
    auto* top = engine::Sprite::create("top_menu.png");
    top->setPosition(240, 905);
    scene->addChild(top);
    for (int i = 0; i < 30; ++i) {
        std::string text = i % 2 ? "정답 " + std::to_string(i) : "Level " + std::to_string(i);
        auto* label = engine::Label::createWithTTF(text, "fonts/bongothic-Normal.ttf", 18);
        label->setPosition(40 + 80 * (i % 6), 250 + 20 * (i / 6));
        label->setGlobalZOrder(kMoveNumberDepth);
        scene->addChild(label);
    }
    return scene;
}

void BM_SolveSizedFrameSoftware(benchmark::State& state) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    auto& runner = engine::SceneRunner::instance();
    runner.replaceScene(solveSizedScene());
    runner.frame(1.0f / 60);
    auto canvas = engine::sdl::Canvas::create({480, 950});
    canvas->drawFrame();  // textures are made once, as in a running game
    for (auto _ : state) {
        canvas->drawFrame();
        benchmark::DoNotOptimize(canvas->surface()->pixels);
    }
}
BENCHMARK(BM_SolveSizedFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
