// A headless frame of a 5,000-node scene (300 visible, 20 running actions), its drawing
// sequence and one touch event, creating and destroying 5,000 sprites of one image, and the heap bytes per hidden
// sprite (live heap bytes, tracked by the global allocation functions below).
#include "engine/action.h"
#include "engine/draw_order.h"
#include "engine/scene.h"
#include "engine/scene_runner.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Every allocation carries its size in front, so that live bytes can be told at any time.
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::atomic<std::size_t> liveBytes{0};

}  // namespace

// Kept out of line: once inlined into a caller, GCC pairs the caller's `new` with the `free`
// below and warns of a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!p) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(p) = n;
    liveBytes.fetch_add(n, std::memory_order_relaxed);
    return p + kHeader;
}
[[gnu::noinline]] void operator delete(void* q) noexcept {
    if (!q) return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    liveBytes.fetch_sub(*reinterpret_cast<std::size_t*>(p), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* q, std::size_t) noexcept { operator delete(q); }

namespace {

using namespace engine;

// The board's stone sprites are of this kind: one image, hidden until a stone is placed.
const char* const kStone = "black_round_stone.png";

std::shared_ptr<Scene> showLargeScene() {
    auto scene = std::make_shared<Scene>();
    scene->init();
    // 50 groups of 100 sprites, 6 of each group visible: 300 shown, 4,700 hidden.
    for (int g = 0; g < 50; ++g) {
        auto* group = new Node;
        for (int i = 0; i < 99; ++i) {
            Sprite* s = Sprite::create(kStone);
            s->setPosition(static_cast<float>(i * 4), static_cast<float>(g * 18));
            s->setVisible(i < 6);
            group->addChild(s, i % 3 - 1);
        }
        scene->addChild(group);
    }
    for (int a = 0; a < 20; ++a) {
        Node* target = scene->getChildren()[a]->getChildren()[0];
        target->runAction(sequence(moveTo(1e6f, {480, 950}), callFunc([] {})));
    }
    auto& runner = SceneRunner::instance();
    if (runner.runningScene()) {
        runner.replaceScene(scene);
        runner.frame(0);
    } else {
        runner.runWithScene(scene);
    }
    return scene;
}

void BM_HeadlessFrame(benchmark::State& state) {
    auto scene = showLargeScene();
    for (auto _ : state) SceneRunner::instance().frame(1.f / 60);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawSequenceOfLargeScene(benchmark::State& state) {
    auto scene = showLargeScene();
    std::size_t steps = 0;
    for (auto _ : state) {
        auto seq = drawSequence(*scene);
        steps = seq.size();
        benchmark::DoNotOptimize(seq.data());
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_DrawSequenceOfLargeScene)->Unit(benchmark::kMicrosecond);

// Every touch event orders the node-tied listeners by the drawing order of the whole tree.
void BM_TouchEventOnLargeScene(benchmark::State& state) {
    auto scene = showLargeScene();
    for (int m = 0; m < 20; ++m) {
        auto listener = std::make_shared<TouchListener>();
        listener->onTouchBegan = [](Touch&) { return false; };
        scene->touchDispatch().addListener(listener, scene->getChildren()[m]);
    }
    std::vector<Touch> touches(1);
    for (auto _ : state) scene->touchDispatch().dispatch(TouchPhase::Began, touches);
}
BENCHMARK(BM_TouchEventOnLargeScene)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy5000Sprites(benchmark::State& state) {
    delete Sprite::create(kStone);  // the image is decoded once, before timing
    for (auto _ : state) {
        auto* parent = new Node;
        for (int i = 0; i < 5000; ++i) parent->addChild(Sprite::create(kStone));
        delete parent;
    }
}
BENCHMARK(BM_CreateAndDestroy5000Sprites)->Unit(benchmark::kMillisecond);

void BM_BytesPerHiddenSprite(benchmark::State& state) {
    delete Sprite::create(kStone);
    std::size_t perSprite = 0;
    for (auto _ : state) {
        auto* parent = new Node;
        std::size_t before = liveBytes;
        for (int i = 0; i < 5000; ++i) {
            Sprite* s = Sprite::create(kStone);
            s->setVisible(false);
            parent->addChild(s);
        }
        // The sprite object, its file name and its share of the parent's list of children.
        perSprite = (liveBytes - before) / 5000;
        delete parent;
    }
    state.counters["bytes_per_sprite"] = static_cast<double>(perSprite);
    state.counters["sizeof_sprite"] = sizeof(Sprite);
}
BENCHMARK(BM_BytesPerHiddenSprite)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
