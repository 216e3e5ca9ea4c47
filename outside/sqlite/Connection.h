#pragma once
// A connection to one SQLite database file. Each store passes its own open options; pragmas
// (journal mode, locking, cache) are the store's own and run through Exec after the open.

#include "outside/sqlite/Error.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace korvan::sql {

enum class Threading {
    Serialized,   // the connection is used from several threads; SQLite serialises the calls
    SingleOwner,  // one thread at a time; SQLite takes no lock of its own
};

struct OpenOptions {
    bool create = false;  // make the file when it is missing
    Threading threading = Threading::Serialized;
    // How long a call waits for another connection's lock before it fails with SQLITE_BUSY.
    std::chrono::milliseconds busyTimeout{0};
    bool extendedCodes = false;  // Error::code carries SQLite's extended result codes
};

class Connection {
public:
    Connection() = default;
    // Opens the file read-write; throws Error (with the file's path in its words).
    Connection(const std::filesystem::path& file, const OpenOptions& options);
    ~Connection();
    Connection(Connection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }

    // Runs one or more statements without results; throws Error.
    void Exec(std::string_view sql);
    int64_t LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
    int64_t Changes() const { return sqlite3_changes64(db_); }  // rows the last write touched
    // Whether a transaction is open; safe while another thread uses a serialised connection (the
    // flag is read under the connection's own lock, which SQLite holds while it changes it).
    bool InTransaction() const;
    // Starts writing the write-ahead log's pages to disk, the caller going on meanwhile: the
    // commits so far, which a checkpoint or a sync of the log must otherwise write at once and
    // wait for, go to disk while the caller does other work. Makes nothing durable, and does
    // nothing for a database without a log file; where the file cannot be reached the later
    // sync writes the pages as before (a hint, whose failure changes only when they are written).
    void StartLogWriteBack() const;

    // Throws Error(code) with `context` and the connection's last message.
    [[noreturn]] void Fail(int code, std::string_view context) const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace korvan::sql
