#include "outside/chartengine/store/ReadConnections.h"

#include <sqlite3.h>

#include <chrono>

#include "outside/sqlite/Connection.h"

namespace ce::store {

namespace {

// A reader's page cache while it reads (pages). Its walks go through the rows in storage order,
// so the pages pass once and only the tree's inner pages are read again: a small cache serves.
constexpr const char* kReaderPragmas = "PRAGMA cache_size = 16; PRAGMA temp_store = MEMORY";

}  // namespace

struct ReadConnections::Reader {
    explicit Reader(const std::filesystem::path& file)
        : db(file, {.create = false,
                    .threading = korvan::sql::Threading::SingleOwner,
                    .busyTimeout = std::chrono::milliseconds(5000),
                    .extendedCodes = true}),
          reads(db)
    {
        db.Exec(kReaderPragmas);
    }
    korvan::sql::Connection db;
    StatementPool reads;  // after db: the statements go before the connection
};

ReadConnections::ReadConnections(std::filesystem::path file) : file_(std::move(file)) {}

ReadConnections::~ReadConnections() = default;

ReadConnections::Lease::Lease(ReadConnections& pool, std::unique_ptr<Reader> reader) : pool_(pool), reader_(std::move(reader)) {}

ReadConnections::Lease::Lease(Lease&& other) noexcept : pool_(other.pool_), reader_(std::move(other.reader_)) {}

ReadConnections::Lease::~Lease()
{
    if (reader_) pool_.giveBack(std::move(reader_));
}

StatementPool& ReadConnections::Lease::reads() const { return reader_->reads; }

ReadConnections::Lease ReadConnections::lease()
{
    {
        std::lock_guard g(lock_);
        if (!idle_.empty()) {
            std::unique_ptr<Reader> reader = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(reader));
        }
    }
    return Lease(*this, std::make_unique<Reader>(file_));  // opened outside the lock
}

void ReadConnections::giveBack(std::unique_ptr<Reader> reader)
{
    sqlite3_db_release_memory(reader->db.Handle());  // the leases' statements are reset: no read is open
    std::lock_guard g(lock_);
    idle_.push_back(std::move(reader));
}

}  // namespace ce::store
