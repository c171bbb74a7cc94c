// The loading scene: the loading bar's arithmetic and its two labels, the pictures, the
// hand-over to the list scene whichever response comes first, and the retry after a failed
// download. Most responses are handed to the scene's handlers directly while its own requests
// stall on a socket that never answers; the download faults come from a server of the test's own.
#include "catalogue/intro.h"
#include "app/data_singleton.h"
#include "app/scene_flow.h"
#include "catalogue/server_address.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/http.h"
#include "engine/label.h"
#include "engine/message_box.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "tests/support/local_servers.h"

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
    r.body = body;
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
    void SetUp() override { start(silent.url()); }

    void start(const std::string& serverBase) {
        installSceneFlow();
        engine::setAssetRoot(PELLANDO_ASSET_DIR);
        engine::setAudio(engine::makeRecordingAudio());
        engine::setStore(engine::makeMemoryStore());
        engine::setTimeSource([] { return std::int64_t{1000}; });
        engine::events().setRecording(true);
        *DataSingleton::getInstance() = DataSingleton{};
        setProblemServerBase(serverBase);
        engine::events().take();
        intro = Intro::createScene();
        ASSERT_TRUE(intro);
        auto& runner = engine::SceneRunner::instance();
        if (runner.runningScene())
            runner.replaceScene(intro);
        else
            runner.runWithScene(intro);
        advance(1.0f / 60);
    }

    void countArrives(const std::string& body) {
        engine::HttpResponse r = answered(body);
        intro->httpRequest_getqsu_callback(nullptr, r);
    }
    void problemSetArrives(const std::string& body) {
        engine::HttpResponse r = answered(body);
        intro->httpRequest_callback(nullptr, r);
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

    // One for the whole run: a scene of an earlier test whose requests still wait on it must
    // not see them fail.
    static inline RawSocket silent{true};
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
        countArrives(c.body);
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
    countArrives("1234");
    EXPECT_EQ(intro->count_text, "1234문제를 가져오는 중...");
    EXPECT_EQ(labels(*intro), (std::vector<std::string>{"1234문제를 가져오는 중..."}));
}

TEST_F(IntroTest, AFailedCountLeavesTheBarAlone) {
    engine::HttpResponse failed;
    failed.error = "refused";
    intro->httpRequest_getqsu_callback(nullptr, failed);
    steps(3);
    EXPECT_TRUE(labels(*intro).empty());
    EXPECT_FLOAT_EQ(intro->bar_fill->getScaleX(), 0.0001f);
    EXPECT_EQ(engine::currentMessageBox(), nullptr);
}

TEST_F(IntroTest, AFailedProblemSetIsReportedAndOkStartsTheLoadingOver) {
    countArrives("100");
    steps(3);
    ASSERT_EQ(labels(*intro).size(), 2u);
    const int sent = engine::HttpClient::instance().inFlight();

    engine::HttpResponse failed;
    failed.status = 500;
    failed.error = "the server answered with status 500";
    intro->httpRequest_callback(nullptr, failed);
    const engine::MessageBoxView* box = engine::currentMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The problems could not be downloaded. Press OK to try again.");
    const std::vector<std::string> seen = engine::events().take();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "log problem set download failed: " + failed.error), seen.end());
    EXPECT_EQ(engine::SceneRunner::instance().runningScene(), intro.get());

    engine::dismissMessageBox();
    EXPECT_TRUE(labels(*intro).empty());
    EXPECT_TRUE(intro->count_text.empty());
    EXPECT_FLOAT_EQ(intro->bar_fill->getScaleX(), 0.0001f);
    EXPECT_FLOAT_EQ(intro->bar_total, 70.0f);
    EXPECT_EQ(engine::HttpClient::instance().inFlight(), sent + 2);  // both requests again
    // The bar runs from the start for the new count.
    countArrives("1000");
    EXPECT_NEAR(steps(1)[0], 0.07f, 1e-4);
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
        if (countFirst) countArrives("4");
        problemSetArrives(document);
        EXPECT_EQ(DataSingleton::getInstance()->json_text, document);
        if (!countFirst) countArrives("4");
        advance(0.6f);
        auto* shown = engine::SceneRunner::instance().runningScene();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->sceneName(), "List") << (countFirst ? "count first" : "problem set first");
    }
}

// The faults a real download meets, from a server whose answers the test switches: each failure
// shows the box, and OK after the server has mended gets the list.
class IntroDownloadTest : public IntroTest {
protected:
    void SetUp() override {}
};

TEST_F(IntroDownloadTest, EveryKindOfFailedDownloadCanBeRetried) {
    enum class Fault { None, Refused, Status500, Redirect, ClosedMidBody, Stalled, Endless };
    std::atomic<Fault> fault{Fault::None};
    std::atomic<bool> hugeCount{false};
    const std::string document = fixtureDocument();
    LocalServer local;
    local.server.Get("/go/api/apilist.php", [&](const httplib::Request& request, httplib::Response& r) {
        if (request.has_param("getqsu")) {
            if (hugeCount)
                r.set_chunked_content_provider(
                    "text/plain", [](size_t, httplib::DataSink& sink) { return sink.write("9999999999", 10); });
            else
                r.set_content("4", "text/plain");
            return;
        }
        switch (fault.load()) {
        case Fault::None:
            r.set_content(document, "application/json");
            break;
        case Fault::Status500:
            r.status = 500;
            break;
        case Fault::Redirect:
            r.set_redirect("http://127.0.0.1:9/elsewhere");
            break;
        case Fault::ClosedMidBody:
            r.set_content_provider(document.size() * 2, "application/json",
                                   [&](size_t offset, size_t, httplib::DataSink& sink) {
                                       if (offset > 0) return false;  // hangs up halfway
                                       return sink.write(document.data(), document.size());
                                   });
            break;
        case Fault::Stalled:
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            break;
        case Fault::Endless:
            r.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(1 << 20, ' ');
                return sink.write(chunk.data(), chunk.size());
            });
            break;
        case Fault::Refused:
            break;
        }
    });
    local.start();
    RawSocket refusing(false);

    // Requests of earlier tests that still wait on the silent socket are not this test's.
    const int waiting = engine::HttpClient::instance().inFlight();
    auto waitForAnswers = [waiting] {
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             engine::HttpClient::instance().inFlight() > waiting && std::chrono::steady_clock::now() < deadline;)
            advance(1.0f / 60);
        advance(1.0f / 60);
    };
    struct Case {
        Fault fault;
        const char* reason;  // in the log line
    };
    const Case cases[] = {
        {Fault::Refused, "onnect"},      {Fault::Status500, "status 500"},
        {Fault::Redirect, "status 302"}, {Fault::ClosedMidBody, "remaining"},
        {Fault::Stalled, "timed out"},   {Fault::Endless, "longer than the 67108864 bytes allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        fault = c.fault;
        engine::HttpClient::instance().setTimeout(c.fault == Fault::Stalled ? 1.0 : 30.0);
        start(c.fault == Fault::Refused ? refusing.url() : local.url("/"));
        waitForAnswers();
        const std::vector<std::string> seen = engine::events().take();
        auto logged = std::find_if(seen.begin(), seen.end(), [&](const std::string& line) {
            return line.rfind("log problem set download failed: ", 0) == 0 && line.find(c.reason) != std::string::npos;
        });
        EXPECT_NE(logged, seen.end()) << ::testing::PrintToString(seen);
        ASSERT_TRUE(engine::currentMessageBox());
        EXPECT_EQ(engine::SceneRunner::instance().runningScene(), intro.get());

        if (c.fault == Fault::Refused) setProblemServerBase(local.url("/"));
        fault = Fault::None;
        engine::dismissMessageBox();
        waitForAnswers();
        advance(0.6f);
        EXPECT_EQ(engine::currentMessageBox(), nullptr);
        EXPECT_EQ(DataSingleton::getInstance()->json_text, document);
        EXPECT_EQ(engine::SceneRunner::instance().runningScene()->sceneName(), "List");
    }

    // A count that never ends is cut off at its bound: no label, and the list still follows.
    hugeCount = true;
    start(local.url("/"));
    waitForAnswers();
    const std::vector<std::string> seen = engine::events().take();
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "log problem count download failed: the body is longer than the 64 bytes allowed"),
              seen.end())
        << ::testing::PrintToString(seen);
    EXPECT_TRUE(intro->count_text.empty());
    advance(0.6f);
    EXPECT_EQ(engine::SceneRunner::instance().runningScene()->sceneName(), "List");
}

}  // namespace
