#include "outside/sqlite/Connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <string>

namespace korvan::sql {

namespace {

// SQLite's own memory statistics take one lock of the whole process around every allocation and
// release, which readers on several threads then wait for; nothing here reads them. The setting
// can only be made before SQLite's first use in the process, and is left as it is after that.
void configureOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

Connection::Connection(const std::filesystem::path& file, const OpenOptions& options)
{
    const int flags = SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) |
                      (options.threading == Threading::Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX);
    configureOnce();
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string what = "cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw Error(rc, what);
    }
    sqlite3_extended_result_codes(db_, options.extendedCodes ? 1 : 0);
    sqlite3_busy_timeout(db_, int(options.busyTimeout.count()));
}

Connection::~Connection()
{
    // The _v2 close never leaks the handle: statements still open finish it when they go.
    if (db_) sqlite3_close_v2(db_);
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

bool Connection::InTransaction() const
{
    if (!db_) return false;
    sqlite3_mutex* const lock = sqlite3_db_mutex(db_);  // null for a connection without SQLite's lock: no-op
    sqlite3_mutex_enter(lock);
    const bool open = !sqlite3_get_autocommit(db_);
    sqlite3_mutex_leave(lock);
    return open;
}

void Connection::StartLogWriteBack() const
{
    if (!db_) return;
    const sqlite3_filename main = sqlite3_db_filename(db_, "main");
    if (!main || !*main) return;  // a temporary or in-memory database
    const char* const log = sqlite3_filename_wal(main);
    const int fd = ::open(log, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // no log: not in write-ahead mode, or nothing written yet
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
}

void Connection::Exec(std::string_view sql)
{
    const std::string text(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string what = text + ": " + (message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw Error(rc, what);
    }
}

void Connection::Fail(int code, std::string_view context) const
{
    throw Error(code, std::string(context) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
}

}  // namespace korvan::sql
