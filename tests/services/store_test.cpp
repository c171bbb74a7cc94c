// The store's values: what reads give back after which writes, the same for the file store and
// the memory store, and what survives closing, reopening and a killed writer.
#include "engine/store.h"
#include "engine/events.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>

namespace {

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<engine::Store>(const TempFolder&)> open;
};

class StoreValues : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store_ = GetParam().open(folder_); }
    TempFolder folder_;
    std::unique_ptr<engine::Store> store_;
};

TEST_P(StoreValues, ReadsGiveWhatWasLastWrittenAndDefaultsWhenAbsent) {
    engine::Store& s = *store_;
    EXPECT_EQ(s.getInt("never"), 0);
    EXPECT_EQ(s.getString("never"), "");

    s.setInt("level", 3);
    s.setInt("level", 2);
    s.setInt("low", INT_MIN);
    s.setInt("high", INT_MAX);
    s.setString("favorite_idx_list", "12;7");
    s.setString("favorite_idx_list", ";7");
    s.setString("empty", "");
    EXPECT_EQ(s.getInt("level"), 2);
    EXPECT_EQ(s.getInt("low"), INT_MIN);
    EXPECT_EQ(s.getInt("high"), INT_MAX);
    EXPECT_EQ(s.getString("favorite_idx_list"), ";7");
    EXPECT_EQ(s.getString("empty"), "");
    EXPECT_EQ(s.getInt("empty"), 0);

    // A key may change its kind of value; the last write decides.
    s.setString("level", "beginner");
    EXPECT_EQ(s.getString("level"), "beginner");
    s.setInt("favorite_idx_list", 5);
    EXPECT_EQ(s.getString("favorite_idx_list"), "5");
}

TEST_P(StoreValues, ReadingOneKindAsTheOtherConverts) {
    struct Case {
        const char* text;
        int asInt;
    };
    for (const Case& c : {Case{"12", 12}, Case{"-7", -7}, Case{" 42", 42}, Case{"12;7", 12}, Case{"3abc", 3},
                          Case{"abc", 0}, Case{"", 0}, Case{"문제", 0}}) {
        store_->setString("k", c.text);
        EXPECT_EQ(store_->getInt("k"), c.asInt) << '"' << c.text << '"';
    }
    store_->setInt("k", -120);
    EXPECT_EQ(store_->getString("k"), "-120");
}

TEST_P(StoreValues, EntriesAreSortedByKeyBytesWithValuesAsText) {
    std::map<std::string, std::string> expected;
    // Numbers sort as text, upper case before lower, Korean after ASCII.
    const char* keys[] = {"9", "10", "100", "now_page", "Now", "level", "문제", "가", "_", "12_3"};
    int i = 0;
    for (const char* key : keys) {
        if (i % 2) {
            store_->setInt(key, i);
            expected[key] = std::to_string(i);
        } else {
            store_->setString(key, std::string("v") + key);
            expected[key] = std::string("v") + key;
        }
        ++i;
    }
    auto entries = store_->entries();
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>(expected.begin(), expected.end())));
}

TEST_P(StoreValues, HostileKeysAndValuesComeBackExactly) {
    const std::string texts[] = {
        "'; DROP TABLE kv; --",
        "\" OR 1=1 --",
        "?1 ?2 :key @value $x",
        "%s%n%d",
        "a\\b'c\"d`e",
        "문제를 가져오는 중...",
        "line\nbreak\r\ttab",
        "\x01\x7f\x80\xfe\xff bytes that are not UTF-8 \xc3",
        std::string(100000, 'x'),
    };
    for (const std::string& text : texts) {
        store_->setString(text, text);
        store_->setString("value", text);
    }
    for (const std::string& text : texts) { EXPECT_EQ(store_->getString(text), text); }
    EXPECT_EQ(store_->getString("value"), texts[std::size(texts) - 1]);
    EXPECT_EQ(store_->entries().size(), std::size(texts) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    BothStores, StoreValues,
    testing::Values(StoreKind{"file", [](const TempFolder& f) { return engine::openStore(f.file("store.sqlite")); }},
                    StoreKind{"memory", [](const TempFolder&) { return engine::makeMemoryStore(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFile, KeepsEveryValueAcrossAReopen) {
    TempFolder folder;
    const std::string path = folder.file("store.sqlite");
    {
        auto s = engine::openStore(path);
        s->setInt("12", 2);
        s->setString("favorite_idx_list", "12;7");
        s->setString("문제", "가져오는 중");
    }
    engine::events().setRecording(true);
    engine::events().take();
    auto s = engine::openStore(path);
    EXPECT_TRUE(engine::events().take().empty()) << "a good file is opened without complaint";
    EXPECT_EQ(s->entries(), (std::vector<std::pair<std::string, std::string>>{
                                {"12", "2"}, {"favorite_idx_list", "12;7"}, {"문제", "가져오는 중"}}));
    engine::events().setRecording(false);
}

// The child tells the parent through a pipe after each write has returned; the parent kills it
// mid-stream. Every acknowledged write must be in the file, and the file must still open.
TEST(StoreFile, KeepsEveryReturnedWriteWhenTheWriterIsKilled) {
    TempFolder folder;
    const std::string path = folder.file("store.sqlite");
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        auto s = engine::openStore(path);
        for (int i = 0; i < 1000000; ++i) {
            s->setInt("count", i);
            s->setString("key" + std::to_string(i), std::to_string(i));
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    close(acks[1]);
    int last = -1;
    while (last < 50 && read(acks[0], &last, sizeof last) == sizeof last) {}
    kill(child, SIGKILL);
    for (int more; read(acks[0], &more, sizeof more) == sizeof more;) last = more;
    close(acks[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was still writing when it was killed";

    auto s = engine::openStore(path);
    EXPECT_GE(s->getInt("count"), last);
    for (int i = 0; i <= last; ++i) ASSERT_EQ(s->getString("key" + std::to_string(i)), std::to_string(i)) << i;
}

}  // namespace
