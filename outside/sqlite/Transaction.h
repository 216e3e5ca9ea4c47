#pragma once
// A transaction that rolls back unless committed. The plain form begins a transaction of its
// own; the named form is a savepoint, which nests inside whatever transaction is open and, when
// not committed, undoes only its own writes.

#include "outside/sqlite/Connection.h"

#include <string>

namespace korvan::sql {

class Transaction {
public:
    enum class Begin { Deferred, Immediate, Exclusive };

    explicit Transaction(Connection& db, Begin begin = Begin::Deferred);  // throws Error
    Transaction(Connection& db, std::string savepoint);                   // throws Error
    ~Transaction();  // rolls back unless committed; never throws
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws Error; the transaction is then still open and rolls back when this goes.
    void Commit();
    // Undoes the writes now; never throws (a failure is logged).
    void Rollback() noexcept;
    bool Open() const { return db_ != nullptr; }

private:
    Connection* db_ = nullptr;  // null once committed or rolled back
    std::string savepoint_;     // empty: a whole transaction
};

}  // namespace korvan::sql
