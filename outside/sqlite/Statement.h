#pragma once
// A prepared statement. Values are bound by position (1-based), rows stepped through, columns
// read by position (0-based). Failures throw Error.
//
// A std::string may hold text or bytes, so it is bound only through BindText or BindBlob;
// Bind takes std::string_view as text and std::span<const uint8_t> as a blob.

#include "outside/sqlite/Connection.h"

#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::sql {

// A statement that lives as long as its connection and runs many times is prepared as such,
// so SQLite keeps it out of its short-lived memory.
enum class Reuse { Once, Many };

class Statement {
public:
    Statement() = default;
    Statement(const Connection& db, std::string_view sql, Reuse reuse = Reuse::Once);
    ~Statement();
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }

    template <std::integral T>
    Statement& Bind(int i, T v)
    {
        return BindInt(i, int64_t(v));
    }
    Statement& BindInt(int i, int64_t v);
    Statement& Bind(int i, double v);
    Statement& Bind(int i, std::string_view text) { return BindText(i, text); }
    Statement& Bind(int i, const char* text) { return BindText(i, text); }
    Statement& Bind(int i, std::span<const uint8_t> blob) { return BindBlob(i, blob); }
    Statement& Bind(int i, const std::string&) = delete;  // say BindText or BindBlob
    Statement& BindText(int i, std::string_view text);
    Statement& BindBlob(int i, std::span<const uint8_t> blob);
    Statement& BindBlob(int i, std::string_view bytes);
    // Binds without a copy: the bytes must stay as they are until the statement is reset
    // (Run and Reset do that).
    Statement& BindStaticBlob(int i, std::span<const uint8_t> blob);
    Statement& BindStaticBlob(int i, std::string_view bytes);
    Statement& BindNull(int i);
    // Binds the values to ?1, ?2, ... by the Bind overloads.
    template <class... Values>
    Statement& BindAll(const Values&... values)
    {
        int i = 0;
        (Bind(++i, values), ...);
        return *this;
    }

    bool Step();  // true: a row; false: done. On a failure the statement is reset and Error thrown.
    void Run();   // steps to the end, then resets
    Statement& Reset();  // back to the start, bindings cleared

    // Columns of the current row. The views stay valid until the next Step or Reset.
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    double Real(int col) const { return sqlite3_column_double(stmt_, col); }
    bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    std::string_view TextView(int col) const;
    std::span<const uint8_t> BlobView(int col) const;
    std::string Text(int col) const { return std::string(TextView(col)); }
    std::vector<uint8_t> Blob(int col) const;

private:
    Statement& Check(int rc, int i);
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace korvan::sql
