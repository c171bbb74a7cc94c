// The store under faults: a disk that fills up (writes refused through a VFS that wraps the
// default one, and a real small file system where the test may mount one), and several
// processes writing one file at once.
#include "engine/events.h"
#include "engine/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The default VFS with a switch that makes every write fail as on a full disk. Installed as the
// default, so that the store opens its files through it unknowingly.
class FillableDisk {
public:
    static void install() {
        // A function-local static registers the VFS once, however many tests call this, and keeps
        // it in place for the rest of the process, as SQLite holds on to the pointer it was given.
        static FillableDisk disk;
        (void)disk;
    }
    // Static because the SQLite callbacks are plain function pointers and can carry no object of
    // their own.
    static inline std::atomic<bool> full{false};

private:
    // Each file keeps the methods it was opened with (the database and its journal differ) and a
    // table of its own that forwards to them.
    struct File {
        // Has to come first: SQLite sees only a sqlite3_file pointer, and shim casts that same
        // address back to File.
        sqlite3_file header;
        sqlite3_io_methods methods;
        const sqlite3_io_methods* realMethods;
        // The default VFS's own file object lies directly behind this struct, in the block that
        // SQLite allocates.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* shim(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return shim(f)->real(); }
    static const sqlite3_io_methods& to(sqlite3_file* f) { return *shim(f)->realMethods; }

    FillableDisk() {
        // Looked up before the registration below; afterwards the default would be this wrapper,
        // and open would call itself without end.
        base_ = sqlite3_vfs_find(nullptr);
        // Copying the default VFS keeps its remaining functions, such as deleting files or telling
        // the time, so only opening is replaced.
        vfs_ = *base_;
        vfs_.zName = "fillable";
        // SQLite allocates this many bytes for each open file, so there must be room for the
        // wrapper and the real file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = open;
        // The 1 makes this the default VFS, used by any open that names no other.
        sqlite3_vfs_register(&vfs_, 1);
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = shim(file);
        // SQLite calls xClose on a file whose pMethods is set, even when opening failed, so it
        // stays null until there is a real file to close.
        f->header.pMethods = nullptr;
        const int rc = base_->xOpen(base_, name, f->real(), flags, outFlags);
        // Tests the real file's methods rather than rc, because a failed open may still leave a
        // file that has to be closed through the wrapper.
        if (f->real()->pMethods) {
            f->realMethods = f->real()->pMethods;
            f->methods = forwarding(*f->realMethods);
            f->header.pMethods = &f->methods;
        }
        return rc;
    }

    static sqlite3_io_methods forwarding(const sqlite3_io_methods& r) {
        // Starts from a copy so that the version number and absent methods stay as they were.
        // Every method in use is then replaced, since the original functions expect the real file
        // and would misread the wrapper.
        sqlite3_io_methods m = r;
        m.xClose = [](sqlite3_file* f) { return to(f).xClose(real(f)); };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return to(f).xRead(real(f), b, n, o); };
        // Only writes are refused; reads, locks and syncs go on working, as they do on a full
        // disk.
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return full ? SQLITE_FULL : to(f).xWrite(real(f), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return to(f).xTruncate(real(f), s); };
        m.xSync = [](sqlite3_file* f, int flags) { return to(f).xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return to(f).xFileSize(real(f), s); };
        m.xLock = [](sqlite3_file* f, int l) { return to(f).xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return to(f).xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* o) { return to(f).xCheckReservedLock(real(f), o); };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) { return to(f).xFileControl(real(f), op, a); };
        m.xSectorSize = [](sqlite3_file* f) { return to(f).xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return to(f).xDeviceCharacteristics(real(f)); };
        // The shared memory methods belong to version 2 of the table and may be null. A null stays
        // null, since SQLite takes it to mean that the file offers no shared memory.
        if (r.iVersion >= 2 && r.xShmMap) {
            m.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) {
                return to(f).xShmMap(real(f), i, s, e, p);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return to(f).xShmLock(real(f), o, n, fl); };
            m.xShmBarrier = [](sqlite3_file* f) { to(f).xShmBarrier(real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int d) { return to(f).xShmUnmap(real(f), d); };
        }
        // The same holds for memory-mapped reads, which came with version 3.
        if (r.iVersion >= 3 && r.xFetch) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return to(f).xFetch(real(f), o, n, p); };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return to(f).xUnfetch(real(f), o, p); };
        }
        return m;
    }

    // Static so that open, a plain callback that is handed the wrapper's VFS, can reach the one it
    // wraps.
    static inline sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

const std::string kNotSavedMessage =
    "message Progress not saved|Your progress cannot be saved on this device. It is kept until the game closes.";

class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        FillableDisk::install();
        // The switch is shared by the whole process, so each test starts with it off.
        FillableDisk::full = false;
        engine::events().setRecording(true);
        engine::events().take();
    }
    void TearDown() override { FillableDisk::full = false; }

    // Taking the events empties the record, so each call returns only the messages since the last
    // one and drops lines of other kinds.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (std::string& line : engine::events().take())
            if (line.rfind("message ", 0) == 0) out.push_back(std::move(line));
        return out;
    }

    // Declared before file_, whose initial value is built from it.
    TempFolder folder_;
    const std::string file_ = folder_.file("store.sqlite");
};

TEST_F(FullDisk, RefusedWritesStayInMemoryAreToldOnceAndAreSavedWithTheNextWrite) {
    auto s = engine::openStore(file_);
    // Succeeds while there is still room, so the file and its tables exist before writes start to
    // fail.
    s->setInt("now_page", 1);
    ASSERT_TRUE(messages().empty());

    FillableDisk::full = true;
    for (int page = 1; page <= 1000; ++page) s->setInt("now_page", page);  // piles up no changes
    s->setInt("level", 2);  // the start-up repair of a bad level
    s->setString("favorite_idx_list", "12;7");
    for (int i = 0; i < 300; ++i) s->changeInt("12", [](int n) { return n + 1; });
    EXPECT_EQ(s->getInt("level"), 2);
    EXPECT_EQ(s->getString("favorite_idx_list"), "12;7");
    EXPECT_EQ(s->getInt("12"), 300);
    const auto entries = s->entries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::pair<std::string, std::string>{"12", "300"}),
              entries.end());
    // Takes every line rather than only the messages, because the last line checked below reports
    // the unsaved changes.
    const std::vector<std::string> seen = engine::events().take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), kNotSavedMessage), 1);
    // The 1000 values for now_page count as one change, as do level and the favourites, while each
    // of the 300 increments is kept: 3 + 300 = 303.
    EXPECT_NE(seen.back().find("keeping 303 unsaved changes"), std::string::npos) << seen.back();

    FillableDisk::full = false;
    // One write that succeeds must take all the kept changes with it, and its 2 must win over the
    // 1000 kept for now_page.
    s->setInt("now_page", 2);
    // Closes the store first, so that the values below come from the file and not from memory.
    s.reset();
    auto reopened = engine::openStore(file_);
    EXPECT_EQ(reopened->getInt("level"), 2);
    EXPECT_EQ(reopened->getString("favorite_idx_list"), "12;7");
    EXPECT_EQ(reopened->getInt("12"), 300);
    EXPECT_EQ(reopened->getInt("now_page"), 2);
    EXPECT_TRUE(messages().empty());
}

TEST_F(FullDisk, AFreshStoreThatCannotBeMadeIsToldAndRunsOnMemory) {
    // Full before the store is opened, so not even an empty database can be created.
    FillableDisk::full = true;
    auto s = engine::openStore(file_);
    s->setInt("level", 2);
    EXPECT_EQ(s->getInt("level"), 2);
    EXPECT_EQ(messages(), std::vector<std::string>{kNotSavedMessage});
}

// A small file system filled up to a few pages: the store's write-ahead log grows with every
// commit, so without emptying it the writes ran out of room after a few solves.
TEST(NearlyFullDisk, EverySolveIsSavedWithAFewPagesFree) {
    TempFolder folder;
    const std::string mountPoint = folder.file("disk");
    std::filesystem::create_directory(mountPoint);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "this test may not mount a file system";
    struct Unmount {
        std::string at;
        // Detaching works even while files on the mount are open. This object is declared after
        // folder and so destroyed before it, which takes the mount away first.
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const std::string file = mountPoint + "/store.sqlite";
    // The temporary store closes at the end of the statement, before the free space is measured.
    engine::openStore(file)->setInt("level", 2);
    struct statvfs disk {};
    ASSERT_EQ(statvfs(mountPoint.c_str(), &disk), 0);
    // Free blocks times block size gives the free bytes; leaving 40 KiB of them makes room for ten
    // pages of 4 KiB.
    const std::size_t fill = disk.f_bavail * disk.f_frsize - 40 * 1024;
    std::ofstream(mountPoint + "/fill", std::ios::binary) << std::string(fill, '\0');

    engine::events().setRecording(true);
    engine::events().take();
    {
        auto s = engine::openStore(file);
        for (int i = 0; i < 300; ++i) s->changeInt("12", [](int n) { return n + 1; });
    }
    EXPECT_EQ(engine::openStore(file)->getInt("12"), 300);
    EXPECT_TRUE(engine::events().take().empty());
}

// Processes that each count solves and add a favourite of their own on one file, at once.
TEST(StoreWriters, SeveralProcessesOnOneFileLoseNothing) {
    TempFolder folder;
    const std::string file = folder.file("store.sqlite");
    // Creates the file and closes it before any fork, because an SQLite connection must not be
    // carried into a child process.
    engine::openStore(file)->setInt("12", 0);
    constexpr int kWriters = 4, kSolves = 150;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto s = engine::openStore(file);
            for (int i = 0; i < kSolves; ++i) {
                s->changeInt("12", [](int n) { return n + 1; });
                // Halfway through, at solve 75, each writer adds its own number, so writer 2
                // appends ";102" amid the others' increments.
                if (i == kSolves / 2)
                    s->changeString("favorite_idx_list",
                                    [w](const std::string& list) { return list + ";" + std::to_string(100 + w); });
            }
            s.reset();  // a change the busy file refused gets its last try
            // Leaves without running destructors or the test framework's exit code, so the child
            // does not clean up the folder its siblings still use.
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    auto s = engine::openStore(file);
    // 4 writers of 150 solves make 600; two processes that read the same count before writing
    // would leave it lower.
    EXPECT_EQ(s->getInt("12"), kWriters * kSolves);
    const std::string favourites = s->getString("favorite_idx_list");
    for (int w = 0; w < kWriters; ++w)
        EXPECT_NE(favourites.find(";" + std::to_string(100 + w)), std::string::npos) << favourites;
}

TEST(StoreWriters, ReadsSeeWhatAnotherWriterCommitted) {
    TempFolder folder;
    const std::string file = folder.file("store.sqlite");
    auto mine = engine::openStore(file);
    mine->setInt("12", 1);
    auto theirs = engine::openStore(file);
    theirs->changeInt("12", [](int n) { return n + 1; });
    theirs->setString("favorite_idx_list", "12");
    EXPECT_EQ(mine->getInt("12"), 1);  // until the next refresh
    mine->refresh();
    EXPECT_EQ(mine->getInt("12"), 2);
    EXPECT_EQ(mine->getString("favorite_idx_list"), "12");
    // The change builds on the refreshed 2 and returns the new value, 3, which the other store
    // sees after its own refresh.
    EXPECT_EQ(mine->changeInt("12", [](int n) { return n + 1; }), 3);
    theirs->refresh();
    EXPECT_EQ(theirs->getInt("12"), 3);
}

}  // namespace
