/*
 * Ties the shared SQLite connection class to the engine's needs: how a store file is opened, which
 * status a result code becomes, and the page size of new files.
 */
#include "outside/recordengine/StoreFile.h"

namespace korvan::rec {

sql::Connection OpenStoreFile(const std::string& path, bool create, std::chrono::milliseconds busyTimeout) {
    return sql::Connection(path, {.create = create,
                                  .threading = sql::Threading::SingleOwner,
                                  .busyTimeout = busyTimeout,
                                  .extendedCodes = false});
}

Status StatusOfSqlite(int code) {
    switch (code & 0xFF) {
    case SQLITE_CONSTRAINT: return kDuplicateKey;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return kFileCorrupt;
    case SQLITE_CANTOPEN: return kFileOpenError;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kFileLocked;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY: return kWriteError;
    default: return kReadError;
    }
}

void SetNewFilePageSize(sql::Connection& db, const std::string& schema) {
    // Takes effect only before the first table is written, so call it straight after creating or
    // attaching the file.
    db.Exec("PRAGMA " + schema + ".page_size=16384");
}

}  // namespace korvan::rec
