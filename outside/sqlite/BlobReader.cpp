#include "outside/sqlite/BlobReader.h"

#include <climits>
#include <string>

namespace korvan::sql {

BlobReader::BlobReader(const Connection& db, const char* table, const char* column, int64_t rowid) : db_(db)
{
    const int rc = sqlite3_blob_open(db.Handle(), "main", table, column, rowid, 0, &blob_);
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob_);  // SQLite may hand back a handle to close even when the open failed
        blob_ = nullptr;
        db.Fail(rc, std::string("open the value of ") + table + "." + column + " in row " + std::to_string(rowid));
    }
}

BlobReader::~BlobReader() { sqlite3_blob_close(blob_); }

size_t BlobReader::Size() const { return size_t(sqlite3_blob_bytes(blob_)); }

void BlobReader::Read(size_t offset, std::span<uint8_t> into) const
{
    if (into.empty()) return;
    if (offset > Size() || into.size() > Size() - offset || Size() > size_t(INT_MAX))
        throw Error(SQLITE_ERROR, "read " + std::to_string(into.size()) + " bytes from " + std::to_string(offset) +
                                      " of a value of " + std::to_string(Size()));
    const int rc = sqlite3_blob_read(blob_, into.data(), int(into.size()), int(offset));
    if (rc != SQLITE_OK) db_.Fail(rc, "read a value's bytes");
}

}  // namespace korvan::sql
