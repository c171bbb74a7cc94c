// Which files the store takes: a file that is not a store of ours is left exactly as it was,
// the game gets a working store in memory, the log says once why and the player is told once
// that progress will not be kept. Also where the game's store lives by default.
#include "engine/events.h"
#include "engine/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

const std::string kNotSavedMessage =
    "message Progress not saved|Your progress cannot be saved on this device. It is kept until the game closes.";

// A snapshot of a folder: every entry's name and, for files, its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        out[entry.path().lexically_relative(folder).string()] =
            entry.is_directory() ? "<folder>" : readBytes(entry.path().string());
    return out;
}

void runSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of ours with some keys, then a page of its table overwritten.
void makeDamagedStore(const std::string& file) {
    {
        auto s = engine::openStore(file);
        for (int i = 0; i < 300; ++i) s->setString("key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
    writeBytes(file, bytes);
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& file)> make;
    const char* reason;  // a part of the log line
};

class StoreBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(StoreBadFile, IsLeftUntouchedAndTheGameRunsOnMemory) {
    TempFolder folder;
    const std::string file = folder.file("store.sqlite");
    GetParam().make(file);
    const auto before = contents(folder.path());

    engine::events().setRecording(true);
    engine::events().take();
    auto s = engine::openStore(file);
    auto lines = engine::events().take();
    engine::events().setRecording(false);

    ASSERT_NE(s, nullptr);
    s->setInt("level", 3);
    s->setString("favorite_idx_list", "12;7");
    EXPECT_EQ(s->getInt("level"), 3);
    EXPECT_EQ(s->getString("favorite_idx_list"), "12;7");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], kNotSavedMessage);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
    s.reset();
    EXPECT_EQ(contents(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreBadFile,
    testing::Values(
        BadFile{"NotSqlite", [](const std::string& f) { writeBytes(f, std::string(2000, 'n') + "not a store\n"); },
                "not a database"},
        BadFile{"Folder", [](const std::string& f) { fs::create_directory(f); }, "folder"},
        BadFile{"Damaged", makeDamagedStore, "damaged"},
        BadFile{"ForeignTables",
                [](const std::string& f) {
                    runSql(f, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);");
                },
                "tables"},
        BadFile{
            "NewerLayout",
            [](const std::string& f) {
                runSql(f,
                       "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; PRAGMA user_version = 2;");
            },
            "tables"}),
    [](const auto& info) { return std::string(info.param.name); });

// Permissions do not hold for root, so the opening is done by a child that gives up root first.
TEST(StoreFile, AFileWithoutPermissionIsLeftAloneToo) {
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        fs::perms mode;
        const char* reason;
    };
    for (const Case& c :
         {Case{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, "cannot be written"},
          Case{fs::perms::none, "unable to open"}}) {
        SCOPED_TRACE(c.reason);
        const std::string file = folder.file(std::string("store-") + std::to_string(int(c.mode)) + ".sqlite");
        engine::openStore(file)->setInt("level", 1);
        fs::permissions(file, c.mode);
        const auto before = contents(folder.path());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            engine::events().setRecording(true);
            auto s = engine::openStore(file);
            auto lines = engine::events().take();
            s->setInt("level", 3);
            bool ok = s->getInt("level") == 3 && lines.size() == 2 && lines[0].find(c.reason) != std::string::npos &&
                      lines[1] == kNotSavedMessage;
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(contents(folder.path()), before);
    }
}

TEST(StoreFile, MakesTheMissingFoldersOfItsPath) {
    TempFolder folder;
    const std::string file = (folder.path() / "a" / "b" / "store.sqlite").string();
    engine::openStore(file)->setInt("now_page", 4);
    EXPECT_EQ(engine::openStore(file)->getInt("now_page"), 4);
}

class Environment {
public:
    void set(const char* name, std::optional<std::string> value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~Environment() {
        for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(StoreFile, DefaultPathIsUnderTheUsersDataFolder) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string path;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/pellando/store.sqlite"},
        {std::nullopt, "/home/p", "/home/p/.local/share/pellando/store.sqlite"},
        {"", "/home/p", "/home/p/.local/share/pellando/store.sqlite"},
        {"relative/data", "/home/p", "/home/p/.local/share/pellando/store.sqlite"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        Environment env;
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(engine::defaultStorePath(), c.path) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

}  // namespace
