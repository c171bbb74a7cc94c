// Serving a document from its file: the count file beside it, a file replaced or rewritten while
// it is served, and the count of a file far larger than the window the count keeps mapped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "server/document_count.h"
#include "server/problem_server.h"

namespace {

namespace fs = std::filesystem;
using server::ProblemServer;

const std::string kDocument = "{\"QuestionIdx\":[3,7,12],\"Padding\":\"" + std::string(300000, 'x') + "\"}";

class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pellando-served-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::unique_ptr<ProblemServer> start() {
        server::ServerSettings settings;
        settings.log = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            log.push_back(line);
        };
        std::string error;
        auto s = ProblemServer::startFromFile((dir / "set.json").string(), "127.0.0.1", 0, &error, settings);
        EXPECT_TRUE(s) << error;
        return s;
    }
    // Waits up to a few seconds for a line that holds `text`, as the server reports once a second.
    bool logged(const std::string& text) {
        for (int i = 0; i < 30; ++i) {
            {
                std::lock_guard lock(mutex);
                for (const std::string& line : log)
                    if (line.find(text) != std::string::npos) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    fs::path dir;
    std::mutex mutex;
    std::vector<std::string> log;
};

TEST_F(DocumentFile, TakesTheCountFileOnlyWhenItIsWellFormedAndCurrent) {
    struct Case {
        const char* name;
        std::optional<std::string> countFile;
        bool older;
        std::string served;
        const char* logged;
    } cases[] = {
        {"absent", std::nullopt, false, "3", nullptr},
        {"current", "5", false, "5", nullptr},
        {"with a line end", "5\r\n", false, "5", nullptr},
        {"older than the document", "5", true, "3", "is older than the document"},
        {"not digits", "five", false, "3", "does not hold a number"},
        {"empty", "", false, "3", "does not hold a number"},
        {"too long", std::string(40, '9'), false, "3", "does not hold a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "set.count");
        write(dir / "set.json", kDocument);
        if (c.countFile) write(dir / "set.count", *c.countFile);
        if (c.older)
            fs::last_write_time(dir / "set.count", fs::last_write_time(dir / "set.json") - std::chrono::hours(1));
        log.clear();
        auto s = start();
        ASSERT_TRUE(s);
        httplib::Client client("127.0.0.1", s->port());
        httplib::Result count = client.Get("/go/api/apilist.php?getqsu=y");
        ASSERT_TRUE(count);
        EXPECT_EQ(count->body, c.served);
        EXPECT_EQ(std::to_string(s->problemCount()), c.served);
        ASSERT_EQ(log.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
        }
    }
}

TEST_F(DocumentFile, RefusesAFileThatIsNoDocumentWhenThereIsNoCountFile) {
    for (const char* bytes : {"", "not json", "{\"QuestionIdx\":7}"}) {
        write(dir / "set.json", bytes);
        std::string error;
        EXPECT_FALSE(ProblemServer::startFromFile((dir / "set.json").string(), "127.0.0.1", 0, &error)) << bytes;
        EXPECT_EQ(error, "the problem document is not a JSON object with a \"QuestionIdx\" array");
    }
    std::string error;
    EXPECT_FALSE(ProblemServer::startFromFile((dir / "none.json").string(), "127.0.0.1", 0, &error));
    EXPECT_EQ(error, "cannot read the problem document " + (dir / "none.json").string());
}

TEST_F(DocumentFile, KeepsServingAReplacedFileAndRefusesOneRewrittenInPlace) {
    write(dir / "set.json", kDocument);
    auto s = start();
    ASSERT_TRUE(s);
    httplib::Client client("127.0.0.1", s->port());

    // A new document renamed over the old one: the server still holds the bytes it opened.
    write(dir / "next.json", "{\"QuestionIdx\":[1]}");
    fs::rename(dir / "next.json", dir / "set.json");
    httplib::Result res = client.Get("/go/api/apilist.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(res->body == kDocument);

    // The opened file written over in place: the document is refused, the count still served.
    s->stop();
    s = start();
    ASSERT_TRUE(s);
    httplib::Client again("127.0.0.1", s->port());
    {
        std::ofstream out(dir / "set.json", std::ios::binary | std::ios::in | std::ios::out);
        out << "{\"QuestionIdx\":[9]";
    }
    fs::last_write_time(dir / "set.json", fs::last_write_time(dir / "set.json") + std::chrono::seconds(1));
    res = again.Get("/go/api/apilist.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    res = again.Get("/go/api/apilist.php?getqsu=y");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "1");
    EXPECT_TRUE(logged("its file has changed"));
}

TEST_F(DocumentFile, CountsAFileLargerThanItsMappedWindow) {
    std::string document = "{\"Subject\":[";
    for (int i = 0; i < 300000; ++i) document += (i ? ",\"" : "\"") + std::string(20, 'a' + i % 26) + "\"";
    document += "],\"QuestionIdx\":[";
    for (int i = 0; i < 200000; ++i) document += (i ? "," : "") + std::to_string(i);
    document += "]}";
    write(dir / "big.json", document);
    int fd = open((dir / "big.json").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(server::documentFileProblemCount(fd, document.size()), 200000u);
    EXPECT_EQ(server::documentFileProblemCount(fd, document.size() - 1), std::nullopt);
    close(fd);
}

}  // namespace
