#include "outside/sqlite/Statement.h"

#include <string>

namespace korvan::sql {

Statement::Statement(const Connection& db, std::string_view sql, Reuse reuse)
{
    const unsigned flags = reuse == Reuse::Many ? SQLITE_PREPARE_PERSISTENT : 0;
    const int rc = sqlite3_prepare_v3(db.Handle(), sql.data(), int(sql.size()), flags, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        db.Fail(rc, sql);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement& Statement::Check(int rc, int i)
{
    if (rc != SQLITE_OK) {
        sqlite3* db = sqlite3_db_handle(stmt_);
        throw Error(rc, "bind ?" + std::to_string(i) + " of " + (stmt_ ? sqlite3_sql(stmt_) : "no statement") +
                            ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }
    return *this;
}

Statement& Statement::BindInt(int i, int64_t v) { return Check(sqlite3_bind_int64(stmt_, i, v), i); }

Statement& Statement::Bind(int i, double v) { return Check(sqlite3_bind_double(stmt_, i, v), i); }

Statement& Statement::BindText(int i, std::string_view text)
{
    return Check(sqlite3_bind_text64(stmt_, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), i);
}

Statement& Statement::BindBlob(int i, std::span<const uint8_t> blob)
{
    return Check(sqlite3_bind_blob64(stmt_, i, blob.data(), blob.size(), SQLITE_TRANSIENT), i);
}

Statement& Statement::BindBlob(int i, std::string_view bytes)
{
    return Check(sqlite3_bind_blob64(stmt_, i, bytes.data(), bytes.size(), SQLITE_TRANSIENT), i);
}

Statement& Statement::BindStaticBlob(int i, std::span<const uint8_t> blob)
{
    return Check(sqlite3_bind_blob64(stmt_, i, blob.data(), blob.size(), SQLITE_STATIC), i);
}

Statement& Statement::BindStaticBlob(int i, std::string_view bytes)
{
    return Check(sqlite3_bind_blob64(stmt_, i, bytes.data(), bytes.size(), SQLITE_STATIC), i);
}

Statement& Statement::BindNull(int i) { return Check(sqlite3_bind_null(stmt_, i), i); }

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3* db = sqlite3_db_handle(stmt_);
    const std::string what = std::string(stmt_ ? sqlite3_sql(stmt_) : "no statement") + ": " +
                             (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_reset(stmt_);  // gives up the statement's locks; the bindings stay
    throw Error(rc, what);
}

void Statement::Run()
{
    while (Step()) {
    }
    Reset();
}

Statement& Statement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

std::string_view Statement::TextView(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::string_view();
}

std::span<const uint8_t> Statement::BlobView(int col) const
{
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, col));
    return p ? std::span<const uint8_t>(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::span<const uint8_t>();
}

std::vector<uint8_t> Statement::Blob(int col) const
{
    const std::span<const uint8_t> v = BlobView(col);
    return {v.begin(), v.end()};
}

}  // namespace korvan::sql
