#pragma once
// Thin RAII wrappers over the SQLite C API, for the engine's own use. Failures throw SqlError;
// the engine's public calls turn it into a status.

#include "outside/recordengine/Status.h"

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvan::rec {

struct SqlError : std::runtime_error {
    SqlError(int code, const std::string& what) : std::runtime_error(what), code(code) {}
    int code;  // SQLite's primary result code
};

// The engine status for a SQLite result code.
Status StatusOfSqlite(int code);

class Connection {
public:
    Connection() = default;
    // Opens (or with create, creates) a database file; throws SqlError.
    Connection(const std::string& path, bool create);
    ~Connection();
    Connection(Connection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    void Exec(const std::string& sql);  // throws SqlError
    [[noreturn]] void Fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement() = default;
    Statement(const Connection& db, const std::string& sql);  // throws SqlError
    ~Statement();
    Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& Reset();  // also clears the bindings
    Statement& Bind(int i, int64_t v);
    Statement& Bind(int i, std::span<const uint8_t> blob);
    Statement& Bind(int i, std::string_view blob);  // as a blob
    Statement& BindText(int i, std::string_view text);
    // Binds without a copy: the bytes must stay as they are until the statement is reset.
    Statement& BindStatic(int i, std::span<const uint8_t> blob);
    Statement& BindStatic(int i, std::string_view blob);
    bool Step();   // true: a row; false: done. Throws SqlError.
    void Run();    // steps to the end and resets
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::span<const uint8_t> Blob(int col) const;
    std::string_view Text(int col) const;
    bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

private:
    const Connection* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// Sets the page size of a new, still empty database file (schema "main" or an attached name):
// 16 KB holds some 300 track points a page, so bulk inserts and batch reads touch a quarter of
// the pages they would at SQLite's 4 KB. Files that already have tables keep theirs.
void SetNewFilePageSize(Connection& db, const std::string& schema);

}  // namespace korvan::rec
