// The persistent key-value store: integers and texts by key. Absent integers read 0, absent
// texts read empty. Every write is durable when the call returns (for the SQLite store); a write
// the file refuses is kept in memory, retried with the next write, and reported to the player.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Store {
public:
    virtual ~Store() = default;
    virtual int getInt(const std::string& key) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getString(const std::string& key) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Store `change` of the key's current value and return what was stored. Another copy of the
    // game writing the same file cannot come between the read and the write, so neither loses
    // the other's change (a solve count, the favourites). `change` is kept and made again when the
    // file refuses the write, so it must hold copies of what it uses, not references.
    virtual int changeInt(const std::string& key, const std::function<int(int)>& change);
    virtual std::string changeString(const std::string& key,
                                     const std::function<std::string(const std::string&)>& change);
    // Brings the values that reads give up to date with what other copies of the game have
    // written to the same store since. Reads come from memory; the scene runner calls this once a
    // frame, so that a scene built in a frame sees one consistent set of values.
    virtual void refresh() {}
    // Every stored key with its value as text, sorted by key (the driver's `print store`).
    virtual std::vector<std::pair<std::string, std::string>> entries() = 0;
};

// A store kept in memory only: the fallback when the file cannot be used, and for tests.
std::unique_ptr<Store> makeMemoryStore();

// The SQLite store in `path`. When the file cannot be opened or is not a usable store, logs one
// line saying why, tells the player in a message box that progress will not be kept, leaves the
// file untouched and returns a memory store instead.
std::unique_ptr<Store> openStore(const std::string& path);

// Where the game keeps its store: pellando/store.sqlite under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share); empty when the user has no home folder.
std::string defaultStorePath();

// The process's store. A memory store until one is installed with setStore.
Store& store();
void setStore(std::unique_ptr<Store> s);

}  // namespace engine
