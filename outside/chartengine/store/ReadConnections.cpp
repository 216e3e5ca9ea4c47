#include "outside/chartengine/store/ReadConnections.h"

#include <sqlite3.h>

#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "outside/sqlite/Connection.h"

namespace ce::store {

namespace {

// A reader's page cache while it reads (pages). Its walks go through the rows in storage order,
// so the pages pass once and only the tree's inner pages are read again: a small cache serves.
// The store file is read, never mapped: a page the disk cannot give is then one read's error,
// where through a mapping it would be a signal that ends the program.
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

namespace {

// Ends the reader's read transaction; false when it cannot (the reader is not to be kept).
bool endView(sqlite3* db)
{
    return sqlite3_get_autocommit(db) || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

ReadConnections::ReadConnections(std::filesystem::path file) : file_(std::move(file)) {}

ReadConnections::~ReadConnections() = default;

ReadConnections::Lease::Lease(ReadConnections& pool, std::unique_ptr<Reader> reader) : pool_(pool), reader_(std::move(reader)) {}

ReadConnections::Lease::Lease(Lease&& other) noexcept : pool_(other.pool_), reader_(std::move(other.reader_)) {}

ReadConnections::Lease::~Lease()
{
    if (reader_ && endView(reader_->db.Handle())) pool_.giveBack(std::move(reader_));
}

StatementPool& ReadConnections::Lease::reads() const { return reader_->reads; }

const korvan::sql::Connection& ReadConnections::Lease::connection() const { return reader_->db; }

void ReadConnections::Lease::holdView()
{
    // A deferred transaction takes its view at its first read: the schema's first page.
    reader_->db.Exec("BEGIN; SELECT 1 FROM sqlite_schema LIMIT 1");
}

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

void ReadConnections::openAhead(size_t idle)
{
    size_t missing = 0;
    {
        std::lock_guard g(lock_);
        missing = idle > idle_.size() ? idle - idle_.size() : 0;
    }
    if (missing == 0) return;
    std::vector<std::unique_ptr<Reader>> opened(missing);
    std::vector<std::exception_ptr> failed(missing);
    const auto open = [&](size_t i) {
        try {
            opened[i] = std::make_unique<Reader>(file_);
        } catch (...) {
            failed[i] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> openers;
        for (size_t i = 1; i < missing; ++i) openers.emplace_back(open, i);
        open(0);
    }
    {
        std::lock_guard g(lock_);
        for (std::unique_ptr<Reader>& reader : opened)
            if (reader) idle_.push_back(std::move(reader));
    }
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

void ReadConnections::giveBack(std::unique_ptr<Reader> reader)
{
    sqlite3_db_release_memory(reader->db.Handle());  // the leases' statements are reset: no read is open
    std::lock_guard g(lock_);
    idle_.push_back(std::move(reader));
}

}  // namespace ce::store
