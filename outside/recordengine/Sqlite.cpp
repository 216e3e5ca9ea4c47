/*
 * Owns SQLite connections and prepared statements, and turns failing result codes from open, exec,
 * prepare and step into SqlError. A Statement keeps a pointer to its Connection and reads error
 * text through it, so that object must stay in place while statements run. One use of a statement
 * goes Reset, bind, then Step until it returns false, with columns read between steps.
 */
#include "outside/recordengine/Sqlite.h"

namespace korvan::rec {

Status StatusOfSqlite(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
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

Connection::Connection(const std::string& path, bool create) {
    // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time may
    // use it or its statements.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message, so the text is
        // copied before the close. The destructor does not run after a throw here.
        std::string what = path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(rc, what);
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, 2000);
}

Connection::~Connection() {
    // close_v2 puts off the real close until the remaining statements are finalized, so
    // destruction order does not matter to SQLite.
    if (db_) sqlite3_close_v2(db_);
}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

void Connection::Exec(const std::string& sql) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        std::string what = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        throw SqlError(rc, what);
    }
}

void Connection::Fail(int code) const { throw SqlError(code, sqlite3_errmsg(db_)); }

Statement::Statement(const Connection& db, const std::string& sql) : db_(&db) {
    const int rc = sqlite3_prepare_v3(db.get(), sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement& Statement::Reset() {
    // Reset comes first because SQLite refuses new bindings on a statement that is still stepping.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

Statement& Statement::Bind(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
}

Statement& Statement::Bind(int i, std::span<const uint8_t> blob) {
    sqlite3_bind_blob(stmt_, i, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int i, std::string_view blob) {
    sqlite3_bind_blob(stmt_, i, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindStatic(int i, std::span<const uint8_t> blob) {
    sqlite3_bind_blob(stmt_, i, blob.data(), int(blob.size()), SQLITE_STATIC);
    return *this;
}

Statement& Statement::BindStatic(int i, std::string_view blob) {
    sqlite3_bind_blob(stmt_, i, blob.data(), int(blob.size()), SQLITE_STATIC);
    return *this;
}

Statement& Statement::BindText(int i, std::string_view text) {
    sqlite3_bind_text(stmt_, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Copied before the reset, which may replace the connection's message.
    const std::string what = sqlite3_errmsg(db_->get());
    sqlite3_reset(stmt_);
    throw SqlError(rc, what);
}

void Statement::Run() {
    while (Step()) {
    }
    // Ends the statement's read or write on the file; the bindings stay.
    sqlite3_reset(stmt_);
}

std::span<const uint8_t> Statement::Blob(int col) const {
    const void* p = sqlite3_column_blob(stmt_, col);
    // The length is asked for after the pointer, as SQLite advises. The span views SQLite's memory
    // and ends with the next step, reset or finalize.
    const int n = sqlite3_column_bytes(stmt_, col);
    return {static_cast<const uint8_t*>(p), size_t(n)};
}

std::string_view Statement::Text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::string_view();
}

void SetNewFilePageSize(Connection& db, const std::string& schema) {
    db.Exec("PRAGMA " + schema + ".page_size=16384");
}

}  // namespace korvan::rec
