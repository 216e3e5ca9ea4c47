#pragma once
// One BLOB value of a rowid table read in pieces, each straight from the database's pages into
// the caller's memory: the value is never copied whole first, as a statement's column is when it
// spans overflow pages. Failures throw Error. The reader sees the row as the connection does when
// it is opened; a write of the row through the same connection meanwhile fails its later reads.

#include "outside/sqlite/Connection.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvan::sql {

class BlobReader {
public:
    // Opens the value of `column` in the row `rowid` of `table`, read-only (SQLITE_ERROR where
    // the row is missing or the value is NULL or a number).
    BlobReader(const Connection& db, const char* table, const char* column, int64_t rowid);
    ~BlobReader();
    BlobReader(const BlobReader&) = delete;
    BlobReader& operator=(const BlobReader&) = delete;

    size_t Size() const;
    // Fills `into` with the value's bytes from `offset` on (SQLITE_ERROR past the value's end).
    void Read(size_t offset, std::span<uint8_t> into) const;

private:
    const Connection& db_;
    sqlite3_blob* blob_ = nullptr;
};

}  // namespace korvan::sql
