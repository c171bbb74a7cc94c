// The persistent key-value store: integers and texts by key. Absent integers read 0, absent
// texts read empty. Every write is durable when the call returns (for the SQLite store).
#pragma once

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
    // Every stored key with its value as text, sorted by key (the driver's `print store`).
    virtual std::vector<std::pair<std::string, std::string>> entries() = 0;
};

// A store kept in memory only: the fallback when the file cannot be used, and for tests.
std::unique_ptr<Store> makeMemoryStore();

// The SQLite store in `path`. When the file cannot be opened or is not a usable store, logs one
// line saying why, leaves the file untouched and returns a memory store instead.
std::unique_ptr<Store> openStore(const std::string& path);

// Where the game keeps its store: pellando/store.sqlite under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share); empty when the user has no home folder.
std::string defaultStorePath();

// The process's store. A memory store until one is installed with setStore.
Store& store();
void setStore(std::unique_ptr<Store> s);

}  // namespace engine
