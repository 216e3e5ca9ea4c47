/*
 * Wraps a SQLite connection, its statements and its transactions so that each is released by its
 * destructor and an error code becomes a StoreError carrying SQLite's message. Statements and
 * transactions hold a reference to their SqliteDb, which must therefore outlive them.
 */
#include "outside/chartengine/store/SqliteDb.h"

namespace ce::store {

SqliteDb::SqliteDb(const std::filesystem::path& file, bool create)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; the message must be read
        // from it before it is closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + file.string() + ": " + message);
    }
    // A locked database is waited for up to 5 seconds before a call fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDb::~SqliteDb() { sqlite3_close(db_); }

void SqliteDb::exec(std::string_view sql)
{
    // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(text);
}

void SqliteDb::fail(std::string_view where) const
{
    throw StoreError(std::string(where) + ": " + sqlite3_errmsg(db_));
}

SqlStatement::SqlStatement(const SqliteDb& db, std::string_view sql) : db_(db)
{
    if (sqlite3_prepare_v2(db.handle(), sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK) db.fail(sql);
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

SqlStatement& SqlStatement::bindInteger(int i, int64_t v)
{
    if (sqlite3_bind_int64(stmt_, i, v) != SQLITE_OK) db_.fail("bind");
    return *this;
}

SqlStatement& SqlStatement::bind(int i, double v)
{
    if (sqlite3_bind_double(stmt_, i, v) != SQLITE_OK) db_.fail("bind");
    return *this;
}

SqlStatement& SqlStatement::bind(int i, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go before the
    // statement is stepped.
    if (sqlite3_bind_text(stmt_, i, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) db_.fail("bind");
    return *this;
}

SqlStatement& SqlStatement::bind(int i, std::span<const uint8_t> blob)
{
    if (sqlite3_bind_blob(stmt_, i, blob.data(), int(blob.size()), SQLITE_TRANSIENT) != SQLITE_OK) db_.fail("bind");
    return *this;
}

SqlStatement& SqlStatement::bindNull(int i)
{
    if (sqlite3_bind_null(stmt_, i) != SQLITE_OK) db_.fail("bind");
    return *this;
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail(sqlite3_sql(stmt_));
}

void SqlStatement::run()
{
    while (step()) {
    }
    reset();
}

SqlStatement& SqlStatement::reset()
{
    // The result is ignored: it only repeats the error of the last step, which step has already
    // thrown.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

std::string SqlStatement::text(int col) const
{
    // The text is fetched before its length, since the fetch may convert the value and change its
    // byte count. A NULL column reads as an empty string; isNull tells the two apart.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
}

std::vector<uint8_t> SqlStatement::blob(int col) const
{
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, col));
    return p ? std::vector<uint8_t>(p, p + sqlite3_column_bytes(stmt_, col)) : std::vector<uint8_t>();
}

SqlTransaction::~SqlTransaction()
{
    // Calls SQLite directly because exec could throw out of a destructor.
    if (!done_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlTransaction::commit()
{
    // If this throws, done_ stays false and the destructor rolls back.
    db_.exec("COMMIT");
    done_ = true;
}

}  // namespace ce::store
