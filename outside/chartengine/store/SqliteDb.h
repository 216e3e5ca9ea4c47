#pragma once
// A small RAII layer over SQLite for the chart store. Failures throw StoreError; the store's
// public calls turn it into a result code.

#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ce::store {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqliteDb {
public:
    // Opens the file, creating it when `create` is set; throws StoreError.
    SqliteDb(const std::filesystem::path& file, bool create);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* handle() const { return db_; }
    void exec(std::string_view sql);
    [[noreturn]] void fail(std::string_view where) const;

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement. Bind values by position (1-based), step through the rows, read columns
// by position (0-based).
class SqlStatement {
public:
    SqlStatement(const SqliteDb& db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    template <std::integral T>
    SqlStatement& bind(int i, T v)
    {
        return bindInteger(i, int64_t(v));
    }
    SqlStatement& bindInteger(int i, int64_t v);
    SqlStatement& bind(int i, double v);
    SqlStatement& bind(int i, std::string_view text);
    SqlStatement& bind(int i, std::span<const uint8_t> blob);
    SqlStatement& bindNull(int i);
    template <class... Values>
    SqlStatement& bindAll(const Values&... values)
    {
        int i = 0;
        (bind(++i, values), ...);
        return *this;
    }

    bool step();  // true while there is a row
    void run();   // steps to the end
    SqlStatement& reset();

    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }
    std::string text(int col) const;
    std::vector<uint8_t> blob(int col) const;
    bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

private:
    const SqliteDb& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A transaction that rolls back unless committed.
class SqlTransaction {
public:
    explicit SqlTransaction(SqliteDb& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
    ~SqlTransaction();
    void commit();

private:
    SqliteDb& db_;
    bool done_ = false;
};

}  // namespace ce::store
