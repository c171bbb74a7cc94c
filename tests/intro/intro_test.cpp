// The loading scene: the loading bar's arithmetic and its two labels, the pictures, and the
// hand-over to the list scene whichever response comes first. The responses are handed to the
// scene's handlers directly; its own requests go to a port where nothing answers.
#include "catalogue/intro.h"
#include "app/data_singleton.h"
#include "catalogue/server_address.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/http.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"
#include "engine/sprite.h"
#include "engine/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kCountingSuffix = "문제를 가져오는 중...";
constexpr const char* kPlacing = "문제를 배치 중입니다.";

void advance(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) engine::SceneRunner::instance().frame(1.0f / 60);
}

engine::HttpResponse answered(const std::string& body) {
    engine::HttpResponse r;
    r.succeeded = true;
    r.status = 200;
    r.body.assign(body.begin(), body.end());
    return r;
}

std::vector<std::string> labels(const engine::Node& scene) {
    std::vector<std::string> out;
    for (const engine::Node* child : scene.getChildren())
        if (auto* label = dynamic_cast<const engine::Label*>(child)) out.push_back(label->getString());
    return out;
}

class IntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAssetRoot(PELLANDO_ASSET_DIR);
        engine::setAudio(engine::makeRecordingAudio());
        engine::setStore(engine::makeMemoryStore());
        engine::setTimeSource([] { return std::int64_t{1000}; });
        engine::events().setRecording(true);
        *DataSingleton::getInstance() = DataSingleton{};
        setProblemServerBase("http://127.0.0.1:9/");
        intro = Intro::createScene();
        ASSERT_TRUE(intro);
        auto& runner = engine::SceneRunner::instance();
        if (runner.runningScene())
            runner.replaceScene(intro);
        else
            runner.runWithScene(intro);
        advance(1.0f / 60);
        engine::events().take();
    }

    // The bar's horizontal scale after each of `steps` timer steps of 0.1 s.
    std::vector<float> steps(int count) {
        std::vector<float> scales;
        for (int i = 0; i < count; ++i) {
            advance(0.1f);
            scales.push_back(intro->bar_fill->getScaleX());
        }
        return scales;
    }

    std::shared_ptr<Intro> intro;
};

TEST_F(IntroTest, StartsWithAThinBarOnePictureAndTheBannerHidden) {
    EXPECT_FLOAT_EQ(intro->bar_fill->getScaleX(), 0.0001f);
    EXPECT_FLOAT_EQ(intro->bar_total, 70.0f);
    int shown = 0;
    const engine::Node* background = intro->bar_base->getParent();
    for (const engine::Node* child : background->getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->file().rfind("wigisipge_", 0) == 0 && sprite->isVisible()) ++shown;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(labels(*intro).empty());
}

struct BarCase {
    const char* body;
    std::vector<float> scales;  // after each step; the last one shows the second label
};

TEST_F(IntroTest, TheBarAdvancesSeventyProblemsEveryTenthOfASecond) {
    const BarCase cases[] = {
        {"1000",
         {0.07f, 0.14f, 0.21f, 0.28f, 0.35f, 0.42f, 0.49f, 0.56f, 0.63f, 0.70f, 0.77f, 0.84f, 0.91f, 0.98f, 1.0f}},
        {"100", {0.7f, 1.4f, 1.0f}},
        {"no digits", {1.0f, 1.0f}},
    };
    for (const BarCase& c : cases) {
        SetUp();
        intro->httpRequest_getqsu_callback(nullptr, answered(c.body));
        const std::vector<float> scales = steps(static_cast<int>(c.scales.size()));
        for (std::size_t i = 0; i < scales.size(); ++i)
            EXPECT_NEAR(scales[i], c.scales[i], 1e-4) << c.body << " step " << i;
        EXPECT_EQ(labels(*intro), (std::vector<std::string>{c.body + std::string(kCountingSuffix), kPlacing}))
            << c.body;
        // The timer has stopped: nothing changes and no second "placing" label appears.
        steps(3);
        EXPECT_FLOAT_EQ(intro->bar_fill->getScaleX(), 1.0f);
        EXPECT_EQ(labels(*intro).size(), 2u);
    }
}

TEST_F(IntroTest, TheCountLabelShowsTheBodyFollowedByTheLoadingText) {
    intro->httpRequest_getqsu_callback(nullptr, answered("1234"));
    EXPECT_EQ(intro->count_text, "1234문제를 가져오는 중...");
    EXPECT_EQ(labels(*intro), (std::vector<std::string>{"1234문제를 가져오는 중..."}));
}

TEST_F(IntroTest, FailedResponsesChangeNothingAndLeaveTheLoadingScreen) {
    engine::HttpResponse failed;
    failed.error = "refused";
    intro->httpRequest_getqsu_callback(nullptr, failed);
    intro->httpRequest_callback(nullptr, failed);
    steps(3);
    EXPECT_TRUE(labels(*intro).empty());
    EXPECT_FLOAT_EQ(intro->bar_fill->getScaleX(), 0.0001f);
    EXPECT_EQ(engine::SceneRunner::instance().runningScene(), intro.get());
    EXPECT_TRUE(DataSingleton::getInstance()->json_text.empty());
}

std::string fixtureDocument() {
    std::ifstream in(std::string(PELLANDO_SOURCE_DIR) + "/tests/scenarios/fixtures/app_small.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(IntroTest, TheProblemSetHandsOverToTheListInEitherOrder) {
    const std::string document = fixtureDocument();
    ASSERT_FALSE(document.empty());
    for (bool countFirst : {true, false}) {
        SetUp();
        if (countFirst) intro->httpRequest_getqsu_callback(nullptr, answered("4"));
        intro->httpRequest_callback(nullptr, answered(document));
        EXPECT_EQ(DataSingleton::getInstance()->json_text, document);
        if (!countFirst) intro->httpRequest_getqsu_callback(nullptr, answered("4"));
        advance(0.6f);
        auto* shown = engine::SceneRunner::instance().runningScene();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->sceneName(), "List") << (countFirst ? "count first" : "problem set first");
    }
}

}  // namespace
