// The URL opener: which links are handed on, and that the opener program gets the link as its
// one argument with no shell in between.
#include "engine/url_opener.h"
#include "engine/events.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;

namespace {

class UrlOpener : public testing::Test {
protected:
    void SetUp() override {
        engine::events().setRecording(true);
        engine::events().take();
    }
    void TearDown() override {
        engine::setUrlOpenerHeadless(false);
        engine::events().setRecording(false);
    }
};

TEST_F(UrlOpener, HandsOnOnlyHttpAndHttpsLinks) {
    engine::setUrlOpenerHeadless(true);
    for (const char* url : {"http://example.com/lesson?id=12&t=3", "https://example.com/", "HTTPS://Example.com/v",
                            "hTtP://example.com/문제"}) {
        engine::openUrl(url);
        EXPECT_EQ(engine::events().take(), std::vector<std::string>{std::string("url ") + url});
    }
    for (const char* url : {"", "ftp://example.com/", "file:///etc/passwd", "javascript:alert(1)", "http:/example.com",
                            " https://example.com", "example.com", "https://example.com/\nrm -rf ~"}) {
        engine::openUrl(url);
        auto lines = engine::events().take();
        ASSERT_EQ(lines.size(), 1u) << url;
        EXPECT_EQ(lines[0].rfind("log ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    }
}

// A stand-in opener early in PATH writes down its process id, how many arguments it got and
// the first one. Shell syntax in the link must arrive as plain text.
TEST_F(UrlOpener, StartsTheOpenerWithTheLinkAsItsOneArgument) {
    TempFolder folder;
    const std::string report = folder.file("report");
    const std::string opener = folder.file("xdg-open");
    writeBytes(opener, "#!/bin/sh\n{ echo \"$$\"; echo \"$#\"; printf '%s' \"$1\"; } > '" + report + ".part'\nmv '" +
                           report + ".part' '" + report + "'\n");
    chmod(opener.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.path().string() + ":" + oldPath).c_str(), 1);

    const std::string url = "https://example.com/a b;touch '" + folder.file("ran") + "' $(touch '" +
                            folder.file("ran2") + "') `id` \"q\" | & > x";
    engine::openUrl(url);
    setenv("PATH", oldPath.c_str(), 1);

    std::string got;
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         (got = readBytes(report)).empty() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(got.empty()) << "the opener was not started";
    const size_t first = got.find('\n'), second = got.find('\n', first + 1);
    const std::string pid = got.substr(0, first);
    EXPECT_EQ(got.substr(first + 1, second - first - 1), "1");
    EXPECT_EQ(got.substr(second + 1), url);
    EXPECT_FALSE(std::filesystem::exists(folder.file("ran")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("ran2")));
    EXPECT_EQ(engine::events().take(), std::vector<std::string>{"url " + url});

    // Reaped: a zombie would keep its /proc entry.
    const std::string proc = "/proc/" + pid;
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         std::filesystem::exists(proc) && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(std::filesystem::exists(proc)) << "the opener was left unreaped";
}

}  // namespace
