// The SQLite-backed store, private to the engine: made over a connection whose file has already
// been checked and set up by openStore.
#pragma once

#include "engine/store.h"
#include "engine/store_notice.h"

#include <memory>

struct sqlite3;

namespace engine {

// Takes the connection (closed with the store); null, with the connection closed, when the
// store's statements cannot be prepared on it.
std::unique_ptr<Store> makeSqliteStore(sqlite3* db);

}  // namespace engine
