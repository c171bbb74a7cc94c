// One frame of a tree the size of the solve scene (about 5,000 sprites of which 400 show, the
// board inside two nested clipping nodes, 30 labels) drawn by the software renderer at 480 x 950.
#include "engine/clipping_node.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sdl/canvas.h"
#include "engine/sprite.h"
#include "tests/render/fixtures.h"

#include <benchmark/benchmark.h>

namespace {

using render_test::argb;
using render_test::writePng;

struct Pictures {
    std::string board = writePng("b_board.png", 720, 720, argb(255, 220, 180, 110), argb(255, 40, 30, 20), {0, 355, 720, 2});
    std::string mask = writePng("b_mask.png", 460, 460, argb(0, 0, 0, 0), argb(255, 255, 255, 255), {0, 0, 460, 460});
    std::string frame = writePng("b_frame.png", 480, 480, argb(255, 90, 60, 30), argb(0, 0, 0, 0), {10, 10, 460, 460});
    std::string stone = writePng("b_stone.png", 70, 70, argb(0, 0, 0, 0), argb(255, 20, 20, 20), {4, 4, 62, 62});
    std::string mark = writePng("b_mark.png", 70, 70, argb(0, 0, 0, 0), argb(255, 200, 30, 30), {20, 20, 30, 30});
    std::string button = writePng("b_button.png", 90, 60, argb(255, 120, 80, 40), argb(255, 240, 220, 180), {4, 4, 82, 52});
};

// 361 points x 14 sprites (stones of both colours in three kinds, last-move markers, five marks,
// a cross) = 5,054 board sprites; 320 of them show, plus 80 controls and 30 labels.
std::shared_ptr<engine::Scene> solveSizedScene(const Pictures& p) {
    auto scene = std::make_shared<engine::Scene>();
    scene->init();
    auto* background = new engine::ColorLayer();
    background->initWithColor({200, 160, 100, 255}, 480, 950);
    scene->addChild(background);

    auto* board = engine::Sprite::create(p.board);
    board->setScale(1.3f);
    for (int point = 0; point < 361; ++point) {
        int row = point / 19, column = point % 19;
        for (int kind = 0; kind < 14; ++kind) {
            auto* s = engine::Sprite::create(kind < 8 ? p.stone : p.mark);
            s->setScale(0.53f);
            s->setPosition(25 + 37.1f * column, 696 - 37.1f * row);
            s->setVisible(kind == 0 && point < 320);
            board->addChild(s);
        }
    }
    auto* inner = engine::ClippingNode::create(engine::Sprite::create(p.mask));
    inner->setAlphaThreshold(0);
    inner->addChild(board);
    auto* outer = engine::ClippingNode::create(inner);
    outer->addChild(inner);
    outer->setPosition(240, 560);
    outer->setGlobalZOrder(200);
    scene->addChild(outer);
    auto* frame = engine::Sprite::create(p.frame);
    frame->setPosition(240, 560);
    scene->addChild(frame);

    for (int i = 0; i < 80; ++i) {
        auto* b = engine::Sprite::create(p.button);
        b->setScale(0.5f);
        b->setPosition(30 + 50 * (i % 9), 40 + 35 * (i / 9));
        scene->addChild(b);
    }
    for (int i = 0; i < 30; ++i) {
        auto* label = engine::Label::createWithTTF(i % 2 ? "정답 " + std::to_string(i) : "Level " + std::to_string(i),
                                                   "fonts/bongothic-Normal.ttf", 18);
        label->setPosition(40 + 70 * (i % 6), 850 + 18 * (i / 6));
        scene->addChild(label);
    }
    return scene;
}

void BM_SolveSizedFrameSoftware(benchmark::State& state) {
    engine::setAssetRoot(PELLANDO_ASSET_DIR);
    Pictures pictures;
    auto& runner = engine::SceneRunner::instance();
    runner.replaceScene(solveSizedScene(pictures));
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
