// Process-wide services that need no backend: the event log, the log, the memory store and the
// time source.
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/store.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

namespace engine {

// Keeps the process's shared objects as statics inside accessor functions, each made on first use,
// so they are ready whichever caller comes first. log feeds both the terminal and the event log,
// which keeps lines only while recording. store hands out the installed store, a memory store
// until setStore replaces it, and currentTimeSeconds asks the installed time source or else the
// system clock.
void EventLog::record(std::string line) {
    if (recording_) lines_.push_back(std::move(line));
}

std::vector<std::string> EventLog::take() {
    std::vector<std::string> out;
    // The swap empties lines_, so the next take returns only what was recorded after this one.
    out.swap(lines_);
    return out;
}

EventLog& events() {
    static EventLog log;
    return log;
}

namespace {

LogLevel& terminalLogLevel() {
    static LogLevel level = LogLevel::Warning;
    return level;
}

}  // namespace

void setTerminalLogLevel(LogLevel level) { terminalLogLevel() = level; }

void log(const std::string& tag, const std::string& text, LogLevel level) {
    // Indexed by the level's numeric value, so these letters must stay in the order of LogLevel.
    static const char* const names[] = {"D", "I", "W", "E"};
    if (level >= terminalLogLevel())
        std::fprintf(stderr, "%s/%s: %s\n", names[static_cast<int>(level)], tag.c_str(), text.c_str());
    // The terminal's threshold does not apply here: a message too minor to print is still offered
    // to the event log.
    events().record("log " + text);
}

namespace {

class MemoryStore final : public Store {
public:
    int getInt(const std::string& key) override {
        auto it = values_.find(key);
        // Values are held as text, so a text can be read as a number: "12abc" gives 12 and "abc"
        // gives 0.
        return it == values_.end() ? 0 : std::atoi(it->second.c_str());
    }
    void setInt(const std::string& key, int value) override { values_[key] = std::to_string(value); }
    std::string getString(const std::string& key) override {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::vector<std::pair<std::string, std::string>> entries() override { return {values_.begin(), values_.end()}; }

private:
    std::map<std::string, std::string> values_;
};

std::unique_ptr<Store>& installedStore() {
    static std::unique_ptr<Store> s = makeMemoryStore();
    return s;
}

std::function<std::int64_t()>& timeSource() {
    static std::function<std::int64_t()> source;
    return source;
}

}  // namespace

// A store with one writer needs no more than a read and a write.
int Store::changeInt(const std::string& key, const std::function<int(int)>& change) {
    const int value = change(getInt(key));
    setInt(key, value);
    return value;
}

std::string Store::changeString(const std::string& key, const std::function<std::string(const std::string&)>& change) {
    std::string value = change(getString(key));
    setString(key, value);
    return value;
}

std::unique_ptr<Store> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

Store& store() { return *installedStore(); }

// Null installs a fresh memory store, so store() always has something to dereference. The previous
// store is destroyed here, and references to it from store() end with it.
void setStore(std::unique_ptr<Store> s) { installedStore() = s ? std::move(s) : makeMemoryStore(); }

std::int64_t currentTimeSeconds() {
    const auto& source = timeSource();
    return source ? source() : static_cast<std::int64_t>(std::time(nullptr));
}

void setTimeSource(std::function<std::int64_t()> source) { timeSource() = std::move(source); }

int seedAndDraw() {
    // Reseeds rand on each call, so two calls that see the same second return the same number, and
    // a fixed time source makes the result repeatable.
    std::srand(static_cast<unsigned>(currentTimeSeconds()));
    return std::rand();
}

}  // namespace engine
