#pragma once
// The engine's SQLite files: the connection a file set is opened on, the page size of a new
// file, and the engine status of a SQLite result code.

#include "outside/recordengine/Status.h"
#include "outside/sqlite/Connection.h"

#include <chrono>
#include <string>

namespace korvan::rec {

// Opens (or with create, creates) a store file on a connection of the engine's own: used by
// one thread at a time, with primary result codes, waiting up to `busyTimeout` for another
// connection's lock. Throws sql::Error.
sql::Connection OpenStoreFile(const std::string& path, bool create,
                              std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(2000));

// The engine status for a SQLite result code.
Status StatusOfSqlite(int code);

// Sets the page size of a new, still empty database file (schema "main" or an attached name):
// 16 KB holds some 300 track points a page, so bulk inserts and batch reads touch a quarter of
// the pages they would at SQLite's 4 KB. Files that already have tables keep theirs.
void SetNewFilePageSize(sql::Connection& db, const std::string& schema);

}  // namespace korvan::rec
