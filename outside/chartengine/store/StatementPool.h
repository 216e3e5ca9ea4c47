#pragma once
// The read statements of one connection, each prepared once and run again and again. A caller
// leases the statement of its SQL text and gives it back, reset, when the lease ends. A lease
// is one caller's alone: a second caller (another thread, or a read nested inside a walk)
// leases another copy, prepared the first time it is needed. Leases are taken and given back
// from any thread.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "outside/sqlite/Statement.h"

namespace ce::store {

class StatementPool {
public:
    explicit StatementPool(const korvan::sql::Connection& db) : db_(db) {}
    StatementPool(const StatementPool&) = delete;
    StatementPool& operator=(const StatementPool&) = delete;

    class Lease {
    public:
        Lease(Lease&& other) noexcept : pool_(other.pool_), sql_(other.sql_), statement_(std::move(other.statement_)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        korvan::sql::Statement& operator*() const { return *statement_; }
        korvan::sql::Statement* operator->() const { return statement_.get(); }

    private:
        friend class StatementPool;
        Lease(StatementPool& pool, const std::string& sql, std::unique_ptr<korvan::sql::Statement> statement)
            : pool_(pool), sql_(sql), statement_(std::move(statement))
        {
        }
        StatementPool& pool_;
        const std::string& sql_;  // the pool's key, which outlives the lease
        std::unique_ptr<korvan::sql::Statement> statement_;
    };

    // The statement of `sql`, with no bindings and at its start; throws korvan::sql::Error when
    // it cannot be prepared. The pool must outlive the lease.
    Lease lease(const std::string& sql);

private:
    void giveBack(const std::string& sql, std::unique_ptr<korvan::sql::Statement> statement);

    const korvan::sql::Connection& db_;
    std::mutex lock_;
    std::unordered_map<std::string, std::vector<std::unique_ptr<korvan::sql::Statement>>> idle_;
};

}  // namespace ce::store
