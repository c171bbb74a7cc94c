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
#include <vector>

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
          rollback_(db, "ROLLBACK"),
          checkpoint_(db, "PRAGMA wal_checkpoint(TRUNCATE)") {
        if (ready()) syncWithFile();
    }

    // A last try for what the file refused during the session.
    ~SqliteStore() override {
        if (!unsaved_.empty() && !writeChanges(nullptr, nullptr))
            log("engine", std::to_string(unsaved_.size()) + " changes to the store are lost: " + lastWhy_,
                LogLevel::Error);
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
        change(
            key, [value](const Value*) { return Value::ofInt(value); }, true);
    }

    void setString(const std::string& key, const std::string& value) override {
        change(
            key, [value](const Value*) { return Value::ofText(value); }, true);
    }

    int changeInt(const std::string& key, const std::function<int(int)>& edit) override {
        return change(key, [edit](const Value* now) { return Value::ofInt(edit(now ? now->asInt() : 0)); }).asInt();
    }

    std::string changeString(const std::string& key,
                             const std::function<std::string(const std::string&)>& edit) override {
        return change(key, [edit](const Value* now) { return Value::ofText(edit(now ? now->text : std::string())); })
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
    const Value* cached(const std::string& key) const { return find(values_, key); }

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
        // What could not be written yet still changes what the file holds.
        for (const Unsaved& u : unsaved_) fresh[u.key] = u.edit(find(fresh, u.key));
        values_ = std::move(fresh);
    }

    using Edit = std::function<Value(const Value*)>;
    // A change the file refused, kept to be made again: an edit rather than its result, so that
    // a count made again later adds to what other writers have stored since.
    struct Unsaved {
        std::string key;
        Edit edit;
    };

    static const Value* find(const std::unordered_map<std::string, Value>& values, const std::string& key) {
        auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    // The key's value in the file, inside the running transaction; false when it cannot be read.
    bool readFromFile(const std::string& key, std::optional<Value>& value) {
        read_.bindText(1, key);
        const int rc = sqlite3_step(read_.get());
        value.reset();
        if (rc == SQLITE_ROW) value = Value::ofColumn(read_.get(), 0);
        read_.reset();
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    bool editInFile(const std::string& key, const Edit& edit) {
        std::optional<Value> now;
        if (!readFromFile(key, now)) return false;
        const Value next = edit(now ? &*now : nullptr);
        write_.bindText(1, key);
        if (next.isInteger)
            sqlite3_bind_int64(write_.get(), 2, next.integer);
        else
            write_.bindText(2, next.text);
        return write_.run();
    }

    // One write transaction: the changes the file refused before, in order, then this one, each
    // made on the value the file holds at that moment. Nothing else can write between the read and
    // the write. Returns whether the file took them all.
    bool writeChanges(const std::string* key, const Edit* edit) {
        if (tryWrite(key, edit)) return true;
        // The log grows with every commit until a checkpoint copies it into the file; on a disk
        // close to full it is the log that runs out of room first, so it is emptied and the write
        // tried once more.
        if ((lastError_ & 0xff) != SQLITE_FULL || !checkpoint_.ok()) return false;
        sqlite3_step(checkpoint_.get());
        checkpoint_.reset();
        return tryWrite(key, edit);
    }

    bool tryWrite(const std::string* key, const Edit* edit) {
        bool ok = begin_.run();
        for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = editInFile(it->key, it->edit);
        ok = ok && (!key || editInFile(*key, *edit)) && commit_.run();
        if (ok) return true;
        lastError_ = sqlite3_errcode(connection_.db);
        lastWhy_ = sqlite3_errmsg(connection_.db);
        if (sqlite3_get_autocommit(connection_.db) == 0) rollback_.run();
        return false;
    }

    // Our own commits leave the data version as it was, so the memory is brought up to date here
    // from what the file now holds.
    void reread(const std::string& key) {
        std::optional<Value> stored;
        if (!readFromFile(key, stored)) return;
        if (stored)
            values_[key] = *stored;
        else
            values_.erase(key);
    }

    // When the file refuses, the change is made on the value in memory, and kept to be made on
    // the file with the next write.
    // `replaces`: the edit sets the value whatever it was, so earlier unsaved changes of the key
    // need not be made any more (a page number stored on every page turn does not pile up).
    Value change(const std::string& key, const Edit& edit, bool replaces = false) {
        if (!writeChanges(&key, &edit)) {
            Value next = edit(find(values_, key));
            values_[key] = next;
            if (replaces) std::erase_if(unsaved_, [&key](const Unsaved& u) { return u.key == key; });
            unsaved_.push_back({key, edit});
            failed(key);
            return next;
        }
        if (!unsaved_.empty()) {
            log("engine", "the store takes writes again: " + std::to_string(unsaved_.size()) + " changes saved");
            for (const Unsaved& u : unsaved_) reread(u.key);
            unsaved_.clear();
        }
        reread(key);
        const Value* stored = find(values_, key);
        return stored ? *stored : Value{};
    }

    void failed(const std::string& key) {
        log("engine",
            "cannot write store key \"" + key + "\": " + lastWhy_ + "; keeping " + std::to_string(unsaved_.size()) +
                " unsaved changes in memory and trying again with the next write",
            LogLevel::Error);
        // Another copy of the game holding the file for longer than the busy time-out is no
        // reason to alarm the player: the next write will most likely get through.
        const int primary = lastError_ & 0xff;
        if (reported_ || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return;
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
    Statement checkpoint_;  // not prepared where the file has no write-ahead log
    long long seenVersion_ = -1;
    std::unordered_map<std::string, Value> values_;
    std::vector<Unsaved> unsaved_;  // oldest first
    int lastError_ = SQLITE_OK;
    std::string lastWhy_;
    bool reported_ = false;
};

}  // namespace

std::unique_ptr<Store> makeSqliteStore(sqlite3* db) {
    auto store = std::make_unique<SqliteStore>(db);
    if (!store->ready()) return nullptr;
    return store;
}

}  // namespace engine
