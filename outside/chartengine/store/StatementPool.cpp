#include "outside/chartengine/store/StatementPool.h"

namespace ce::store {

StatementPool::Lease::~Lease()
{
    if (statement_) pool_.giveBack(sql_, std::move(statement_));
}

StatementPool::Lease StatementPool::lease(const std::string& sql)
{
    std::unique_lock g(lock_);
    auto [entry, added] = idle_.try_emplace(sql);
    const std::string& key = entry->first;  // node keys stay where they are
    if (!entry->second.empty()) {
        std::unique_ptr<korvan::sql::Statement> statement = std::move(entry->second.back());
        entry->second.pop_back();
        return Lease(*this, key, std::move(statement));
    }
    g.unlock();
    // Prepared outside the lock: the connection serialises its own calls.
    return Lease(*this, key, std::make_unique<korvan::sql::Statement>(db_, sql, korvan::sql::Reuse::Many));
}

void StatementPool::giveBack(const std::string& sql, std::unique_ptr<korvan::sql::Statement> statement)
{
    // Reset ends the statement's read, so a given-back statement holds no snapshot open.
    statement->Reset();
    std::lock_guard g(lock_);
    idle_[sql].push_back(std::move(statement));
}

}  // namespace ce::store
