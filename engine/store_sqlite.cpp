// The store's reads and writes: one SQLite table of keys and values, each write its own
// transaction so that it is on disk when the call returns. Every value is also kept in memory,
// read once when the store opens and refreshed from the file after each write, so reads (the
// list scenes and the page picker read thousands of solve counts) never touch the file. The
// game is the store's only writer while it runs.
#include "engine/sqlite_store.h"

#include "engine/log.h"

#include <sqlite3.h>

#include <climits>
#include <unordered_map>

namespace engine {

namespace {

// A statement made once and reused; reset after every use so that it holds no lock.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

class SqliteStore final : public Store {
public:
    explicit SqliteStore(sqlite3* db)
        : connection_{db},
          read_(db, "SELECT value FROM kv WHERE key = ?1"),
          write_(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)"),
          all_(db, "SELECT key, value FROM kv ORDER BY key") {
        if (!ready()) return;
        int rc;
        while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW)
            values_[columnText(all_.get(), 0)] = valueOf(all_.get(), 1);
        if (rc != SQLITE_DONE)
            log("engine", std::string("cannot read the store: ") + sqlite3_errmsg(connection_.db), LogLevel::Error);
        all_.reset();
    }

    bool ready() const { return read_.ok() && write_.ok() && all_.ok(); }

    int getInt(const std::string& key) override {
        auto found = values_.find(key);
        if (found == values_.end()) return 0;
        const long long value = found->second.integer;
        if (value > INT_MAX) return INT_MAX;
        if (value < INT_MIN) return INT_MIN;
        return static_cast<int>(value);
    }

    void setInt(const std::string& key, int value) override {
        write_.bindText(1, key);
        sqlite3_bind_int(write_.get(), 2, value);
        finishWrite(key);
    }

    std::string getString(const std::string& key) override {
        auto found = values_.find(key);
        return found == values_.end() ? std::string() : found->second.text;
    }

    void setString(const std::string& key, const std::string& value) override {
        write_.bindText(1, key);
        write_.bindText(2, value);
        finishWrite(key);
    }

    std::vector<std::pair<std::string, std::string>> entries() override {
        std::vector<std::pair<std::string, std::string>> out;
        int rc;
        while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW)
            out.emplace_back(columnText(all_.get(), 0), columnText(all_.get(), 1));
        if (rc != SQLITE_DONE)
            log("engine", std::string("cannot list the store: ") + sqlite3_errmsg(connection_.db), LogLevel::Error);
        all_.reset();
        return out;
    }

private:
    // A stored value as both reads see it, converted by SQLite itself.
    struct Value {
        long long integer = 0;
        std::string text;
    };

    static Value valueOf(sqlite3_stmt* s, int column) {
        return {sqlite3_column_int64(s, column), columnText(s, column)};
    }

    // After a write, what the file now holds for the key (nothing when the write failed and
    // the key was never stored).
    void refresh(const std::string& key) {
        read_.bindText(1, key);
        int rc = sqlite3_step(read_.get());
        if (rc == SQLITE_ROW)
            values_[key] = valueOf(read_.get(), 0);
        else if (rc == SQLITE_DONE)
            values_.erase(key);
        else
            log("engine", "cannot read store key \"" + key + "\": " + sqlite3_errmsg(connection_.db), LogLevel::Error);
        read_.reset();
    }

    void finishWrite(const std::string& key) {
        if (sqlite3_step(write_.get()) != SQLITE_DONE)
            log("engine", "cannot write store key \"" + key + "\": " + sqlite3_errmsg(connection_.db), LogLevel::Error);
        write_.reset();
        refresh(key);
    }

    // Declared first so that it is closed after the statements that belong to it are finalised.
    struct Connection {
        sqlite3* db;
        ~Connection() { sqlite3_close_v2(db); }
    } connection_;
    Statement read_;
    Statement write_;
    Statement all_;
    std::unordered_map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<Store> makeSqliteStore(sqlite3* db) {
    auto store = std::make_unique<SqliteStore>(db);
    if (!store->ready()) return nullptr;
    return store;
}

}  // namespace engine
