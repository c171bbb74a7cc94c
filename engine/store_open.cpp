// Opening the store file: checks that it is a store of ours before anything is written to it,
// sets it up for durable writes, and falls back to a store in memory when it cannot be used.
#include "engine/store.h"

#include "engine/log.h"
#include "engine/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// A store of this layout carries this user_version; a file with another was written by
// something we do not know and is left alone.
constexpr const char* kLayoutVersion = "1";
std::string createLayoutSql() {
    return std::string(
               "BEGIN;"
               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
               "PRAGMA user_version = ") +
           kLayoutVersion + "; COMMIT;";
}

// Runs SQL whose first row's first column is the answer (empty when there is no row); false,
// with SQLite's reason in `error`, when it is refused.
bool query(sqlite3* db, const char* sql, std::string& answer, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    answer.clear();
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (text) answer = reinterpret_cast<const char*>(text);
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

bool execute(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Reads only: a file that fails here has not been changed.
bool checkContents(sqlite3* db, bool& blank, std::string& why) {
    std::string answer;
    if (!query(db, "PRAGMA quick_check(1)", answer, why)) return false;
    if (answer != "ok") {
        // SQLite's report runs over several lines; the log gets one.
        std::replace(answer.begin(), answer.end(), '\n', ' ');
        why = "it is damaged (" + answer + ")";
        return false;
    }
    std::string version, objects, columns;
    if (!query(db, "PRAGMA user_version", version, why) ||
        !query(db, "SELECT group_concat(type || ' ' || name, ',') FROM sqlite_schema", objects, why) ||
        !query(db, "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('kv')", columns, why))
        return false;
    blank = version == "0" && objects.empty();
    if (blank || (version == kLayoutVersion && objects == "table kv" && columns == "key:1,value:0")) return true;
    why = "its tables are not those of this game's store";
    return false;
}

// WAL with a full sync makes each commit one fsync of the log: the write is on disk when the
// call returns, and a process killed mid-write leaves the last committed state. Where WAL is
// not available SQLite keeps its rollback journal, which with a full sync is durable too.
bool prepareForWrites(sqlite3* db, bool blank, std::string& why) {
    std::string mode;
    return (!blank || execute(db, createLayoutSql(), why)) && query(db, "PRAGMA journal_mode = WAL", mode, why) &&
           execute(db, "PRAGMA synchronous = FULL", why);
}

std::unique_ptr<Store> tryOpen(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "no file was named";
        return nullptr;
    }
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) {
        why = "it is a folder";
        return nullptr;
    }
    if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            why = "its folder cannot be made: " + ec.message();
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Another copy of the game writing the same file holds its lock only for one write.
    sqlite3_busy_timeout(db, 2000);
    bool blank = false;
    if (sqlite3_db_readonly(db, "main") == 1)
        why = "it cannot be written";
    else if (checkContents(db, blank, why) && prepareForWrites(db, blank, why)) {
        if (auto store = makeSqliteStore(db)) return store;
        why = "its statements cannot be prepared";
        return nullptr;
    }
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

std::unique_ptr<Store> openStore(const std::string& path) {
    std::string why;
    if (auto store = tryOpen(path, why)) return store;
    log("engine", "cannot use the store file \"" + path + "\": " + why + "; keeping settings in memory for this run",
        LogLevel::Error);
    tellPlayerProgressIsNotSaved();
    return makeMemoryStore();
}

std::string defaultStorePath() {
    // As the XDG rules say, a relative XDG_DATA_HOME is ignored.
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return (base / "pellando" / "store.sqlite").string();
}

}  // namespace engine
