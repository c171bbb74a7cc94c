// The store's reads and writes: one SQLite table of keys and values, each write its own
// transaction so that it is on disk when the call returns. Every value is also kept in memory,
// read when the store opens, so reads (the list scenes and the page picker read thousands of
// solve counts) never touch the file; at a refresh, when another copy of the game has written
// the file since (SQLite's data version says so), the values are read again. A change reads the
// value it changes from the file inside its write transaction, so no writer loses another's
// change whenever the refreshes come. A write the file
// refuses (a full disk, a file made read-only) keeps its value in memory and is written again
// with the next write; the first such failure is reported to the player.
#include "engine/sqlite_store.h"

#include "engine/log.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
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
    // Runs a statement that returns no rows; true when it was carried out.
    bool run() {
        const int rc = sqlite3_step(stmt_);
        reset();
        return rc == SQLITE_DONE;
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

// A stored value as both reads see it.
struct Value {
    bool isInteger = false;  // how it is written
    long long integer = 0;
    std::string text;

    static Value ofInt(int v) { return {true, v, std::to_string(v)}; }
    // As SQLite reads a text as a number: its leading integer, 0 when there is none.
    static Value ofText(const std::string& t) { return {false, std::strtoll(t.c_str(), nullptr, 10), t}; }
    // Converted by SQLite itself.
    static Value ofColumn(sqlite3_stmt* s, int column) {
        return {sqlite3_column_type(s, column) == SQLITE_INTEGER, sqlite3_column_int64(s, column),
                columnText(s, column)};
    }

    int asInt() const {
        if (integer > INT_MAX) return INT_MAX;
        if (integer < INT_MIN) return INT_MIN;
        return static_cast<int>(integer);
    }
};

class SqliteStore final : public Store {
public:
    explicit SqliteStore(sqlite3* db)
        : connection_{db},
          read_(db, "SELECT value FROM kv WHERE key = ?1"),
          write_(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)"),
          all_(db, "SELECT key, value FROM kv ORDER BY key"),
          dataVersion_(db, "PRAGMA data_version"),
          begin_(db, "BEGIN IMMEDIATE"),
          commit_(db, "COMMIT"),
          rollback_(db, "ROLLBACK") {
        if (ready()) syncWithFile();
    }

    bool ready() const {
        return read_.ok() && write_.ok() && all_.ok() && dataVersion_.ok() && begin_.ok() && commit_.ok() &&
               rollback_.ok();
    }

    int getInt(const std::string& key) override {
        const Value* value = cached(key);
        return value ? value->asInt() : 0;
    }

    std::string getString(const std::string& key) override {
        const Value* value = cached(key);
        return value ? value->text : std::string();
    }

    void setInt(const std::string& key, int value) override {
        change(key, [value](const Value*) { return Value::ofInt(value); });
    }

    void setString(const std::string& key, const std::string& value) override {
        change(key, [&value](const Value*) { return Value::ofText(value); });
    }

    int changeInt(const std::string& key, const std::function<int(int)>& edit) override {
        return change(key, [&edit](const Value* now) { return Value::ofInt(edit(now ? now->asInt() : 0)); }).asInt();
    }

    std::string changeString(const std::string& key,
                             const std::function<std::string(const std::string&)>& edit) override {
        return change(key, [&edit](const Value* now) { return Value::ofText(edit(now ? now->text : std::string())); })
            .text;
    }

    void refresh() override { syncWithFile(); }

    std::vector<std::pair<std::string, std::string>> entries() override {
        syncWithFile();
        const std::map<std::string, std::string> sorted = [this] {
            std::map<std::string, std::string> out;
            for (const auto& [key, value] : values_) out.emplace(key, value.text);
            return out;
        }();
        return {sorted.begin(), sorted.end()};
    }

private:
    const Value* cached(const std::string& key) const {
        auto found = values_.find(key);
        return found == values_.end() ? nullptr : &found->second;
    }

    // Reads every value again when another connection has committed since the last look.
    void syncWithFile() {
        long long version = -1;
        if (sqlite3_step(dataVersion_.get()) == SQLITE_ROW) version = sqlite3_column_int64(dataVersion_.get(), 0);
        dataVersion_.reset();
        if (version == seenVersion_ && version != -1) return;
        seenVersion_ = version;
        std::unordered_map<std::string, Value> fresh;
        int rc;
        while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW)
            fresh[columnText(all_.get(), 0)] = Value::ofColumn(all_.get(), 1);
        all_.reset();
        if (rc != SQLITE_DONE) {
            log("engine", std::string("cannot read the store: ") + sqlite3_errmsg(connection_.db), LogLevel::Error);
            return;
        }
        // What could not be written yet is still the latest value of its key.
        for (const auto& [key, value] : unsaved_) fresh[key] = value;
        values_ = std::move(fresh);
    }

    std::optional<Value> readFromFile(const std::string& key, bool& ok) {
        std::optional<Value> value;
        const int rc = sqlite3_step(read_.get());
        if (rc == SQLITE_ROW) value = Value::ofColumn(read_.get(), 0);
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        read_.reset();
        return value;
    }

    bool writeToFile(const std::string& key, const Value& value) {
        write_.bindText(1, key);
        if (value.isInteger)
            sqlite3_bind_int64(write_.get(), 2, value.integer);
        else
            write_.bindText(2, value.text);
        return write_.run();
    }

    // One write transaction: the values that could not be written before, then `edit` of the
    // key's value as the file holds it at that moment. When the file refuses, the edit is made on
    // the value in memory and kept there with the others until a later write gets through.
    Value change(const std::string& key, const std::function<Value(const Value*)>& edit) {
        bool ok = begin_.run();
        for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = writeToFile(it->first, it->second);
        std::optional<Value> now;
        if (ok && !unsaved_.count(key)) {
            read_.bindText(1, key);
            now = readFromFile(key, ok);
        } else if (const auto found = values_.find(key); found != values_.end()) {
            now = found->second;
        }
        Value next = edit(now ? &*now : nullptr);
        ok = ok && writeToFile(key, next) && commit_.run();
        if (!ok) {
            const std::string why = sqlite3_errmsg(connection_.db);
            if (sqlite3_get_autocommit(connection_.db) == 0) rollback_.run();
            unsaved_[key] = next;
            values_[key] = std::move(next);
            failed(key, why);
            return values_[key];
        }
        if (!unsaved_.empty()) {
            log("engine", "the store takes writes again: " + std::to_string(unsaved_.size() + 1) + " values saved");
            unsaved_.clear();
        }
        // Our own commit leaves the data version as it was, so the memory is brought up to date
        // here, from what the file now holds.
        read_.bindText(1, key);
        if (auto stored = readFromFile(key, ok); stored) next = *stored;
        values_[key] = next;
        return next;
    }

    void failed(const std::string& key, const std::string& why) {
        log("engine",
            "cannot write store key \"" + key + "\": " + why + "; keeping " + std::to_string(unsaved_.size()) +
                " unsaved values in memory and trying again with the next write",
            LogLevel::Error);
        if (reported_) return;
        reported_ = true;
        tellPlayerProgressIsNotSaved();
    }

    // Declared first so that it is closed after the statements that belong to it are finalised.
    struct Connection {
        sqlite3* db;
        ~Connection() { sqlite3_close_v2(db); }
    } connection_;
    Statement read_;
    Statement write_;
    Statement all_;
    Statement dataVersion_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    long long seenVersion_ = -1;
    std::unordered_map<std::string, Value> values_;
    std::map<std::string, Value> unsaved_;  // the values the file has refused so far
    bool reported_ = false;
};

}  // namespace

std::unique_ptr<Store> makeSqliteStore(sqlite3* db) {
    auto store = std::make_unique<SqliteStore>(db);
    if (!store->ready()) return nullptr;
    return store;
}

}  // namespace engine
