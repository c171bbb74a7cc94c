// The store on the web: the browser's localStorage, whose writes are synchronous, so a value is
// kept by the browser when the call returns and a closed tab loses nothing. Values are read once
// at opening and kept in memory; every key carries the store's prefix, so that other pages of
// the same origin keep theirs; what another tab of the game writes is read again at the next
// frame. When the browser refuses the storage (blocked, private mode, quota full) the game goes
// on in memory and tells the player once, as the desktop store does.
#include "engine/store.h"

#include "engine/log.h"
#include "engine/store_notice.h"

#include <emscripten.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

namespace engine {

namespace {

// Each answers 1 when done, 0 when the browser refused.
// clang-format off
EM_JS(int, storageWorks, (const char* probeKey), {
    try {
        const key = UTF8ToString(probeKey);
        window.localStorage.setItem(key, "1");
        window.localStorage.removeItem(key);
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

// clang-format off
EM_JS(int, storageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

// Every stored key that starts with `prefix`, with its value, as one block of text:
// key NUL value NUL ... (malloc'd; the caller frees it), or null when the storage is refused.
// clang-format off
EM_JS(char*, storageEntries, (const char* prefixText), {
    try {
        const prefix = UTF8ToString(prefixText);
        const storage = window.localStorage;
        const nul = String.fromCharCode(0);  // no backslashes in code emscripten embeds
        let text = "";
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(prefix))
                text += key.substring(prefix.length) + nul + storage.getItem(key) + nul;
        }
        const size = lengthBytesUTF8(text) + 1;
        const block = _malloc(size);
        stringToUTF8(text, block, size);
        return block;
    } catch (e) { return 0; }
});
// clang-format on

// The value stored under `key` (malloc'd; the caller frees it), or null when there is none or the
// storage is refused.
// clang-format off
EM_JS(char*, storageGet, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const block = _malloc(size);
        stringToUTF8(value, block, size);
        return block;
    } catch (e) { return 0; }
});
// clang-format on

// Another tab of the game writes the same storage: the browser tells this one with a "storage"
// event, and the store reads everything again there and then (between two frames; a tab at rest
// runs none).
// clang-format off
EM_JS(void, watchOtherTabs, (), {
    window.addEventListener("storage", (event) => {
        Module.pellandoStorageChanged = true;
        _pellando_storage_changed();
    });
});
EM_JS(int, takeStorageChanged, (), {
    const changed = !!Module.pellandoStorageChanged;
    Module.pellandoStorageChanged = false;
    return changed ? 1 : 0;
});
// clang-format on

class LocalStore final : public Store {
public:
    explicit LocalStore(std::string prefix) : prefix_(std::move(prefix)) {}

    // Reads what the browser holds; false when the storage is refused.
    bool load() {
        if (!storageWorks((prefix_ + ".probe").c_str()) || !readAll()) return false;
        watchOtherTabs();
        return true;
    }

    void refresh() override {
        if (takeStorageChanged()) readAll();
    }

    // The change is made on the value as the storage holds it at that moment, so that a change
    // another tab made since this frame began is not lost.
    int changeInt(const std::string& key, const std::function<int(int)>& change) override {
        const std::optional<std::string> now = current(key);
        const int value = change(now ? std::atoi(now->c_str()) : 0);
        setInt(key, value);
        return value;
    }
    std::string changeString(const std::string& key,
                             const std::function<std::string(const std::string&)>& change) override {
        const std::optional<std::string> now = current(key);
        std::string value = change(now ? *now : std::string());
        setString(key, value);
        return value;
    }

    int getInt(const std::string& key) override {
        auto found = values_.find(key);
        return found == values_.end() ? 0 : std::atoi(found->second.c_str());
    }
    void setInt(const std::string& key, int value) override { write(key, std::to_string(value)); }
    std::string getString(const std::string& key) override {
        auto found = values_.find(key);
        return found == values_.end() ? std::string() : found->second;
    }
    void setString(const std::string& key, const std::string& value) override { write(key, value); }
    std::vector<std::pair<std::string, std::string>> entries() override { return {values_.begin(), values_.end()}; }

    // Tells the player, once, that progress is kept only while the page is open.
    void refused(const std::string& why) {
        log("engine",
            "the browser refuses the store (" + why + "); keeping " + std::to_string(unsaved_.size()) +
                " unsaved values in memory and trying again with the next write",
            LogLevel::Error);
        if (told_) return;
        told_ = true;
        tellPlayerProgressIsNotSaved();
    }

private:
    // Every value the storage holds under the prefix, with the refused ones over them; false when
    // the storage is refused.
    bool readAll() {
        char* block = storageEntries(prefix_.c_str());
        if (!block) return false;
        std::map<std::string, std::string> fresh;
        // The block ends with the NUL after the last value, then the terminating NUL.
        for (const char* at = block; *at;) {
            std::string key = at;
            at += key.size() + 1;
            std::string value = at;
            at += value.size() + 1;
            fresh[std::move(key)] = std::move(value);
        }
        std::free(block);
        for (const auto& [key, value] : unsaved_) fresh[key] = value;
        values_ = std::move(fresh);
        return true;
    }

    // The key's value as the storage holds it now (a refused value as kept in memory).
    std::optional<std::string> current(const std::string& key) {
        if (!unsaved_.count(key)) {
            if (char* stored = storageGet((prefix_ + key).c_str())) {
                std::string value = stored;
                std::free(stored);
                return value;
            }
            if (!told_) return std::nullopt;
        }
        auto found = values_.find(key);
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }

    // The value stays for this visit either way; a refused one is tried again, with the others
    // refused so far, at the next write (a full quota may have room again).
    void write(const std::string& key, const std::string& value) {
        values_[key] = value;
        unsaved_[key] = value;
        for (auto it = unsaved_.begin(); it != unsaved_.end();) {
            if (!storageSet((prefix_ + it->first).c_str(), it->second.c_str())) {
                refused("a write was refused, perhaps its quota is full");
                return;
            }
            it = unsaved_.erase(it);
        }
    }

    std::string prefix_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> unsaved_;  // values the browser has refused so far
    bool told_ = false;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pellando_storage_changed() { store().refresh(); }

std::unique_ptr<Store> openStore(const std::string& path) {
    auto store = std::make_unique<LocalStore>(path + "/");
    if (!store->load()) store->refused("it cannot be read or written");
    return store;
}

std::string defaultStorePath() { return "pellando"; }

}  // namespace engine
