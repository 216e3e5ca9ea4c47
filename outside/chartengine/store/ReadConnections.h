#pragma once
// Further read connections to one store file, for a read split over several threads: each
// thread leases a connection of its own (with its own prepared statements) and gives it back
// when its lease ends. Connections are opened the first time they are needed, or ahead of the
// reads (openAhead), and kept for the next read; a given-back connection holds no pages in its
// cache, so that idle connections add nothing to the program's memory. Leases are taken and
// given back from any thread. A lease that holds a view of the store ends its read transaction
// when it ends; a connection whose transaction cannot be ended is closed instead of kept.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "outside/chartengine/store/StatementPool.h"

namespace korvan::sql {
class Connection;
}

namespace ce::store {

class ReadConnections {
public:
    explicit ReadConnections(std::filesystem::path file);
    ~ReadConnections();
    ReadConnections(const ReadConnections&) = delete;
    ReadConnections& operator=(const ReadConnections&) = delete;

    struct Reader;
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        // The connection's prepared reads.
        StatementPool& reads() const;
        // The connection itself, for what is read other than through a statement.
        const korvan::sql::Connection& connection() const;
        // Begins a read transaction and takes its view of the store at once: every read of the
        // lease sees the store as it stands now, until the lease ends. Throws korvan::sql::Error.
        void holdView();

    private:
        friend class ReadConnections;
        Lease(ReadConnections& pool, std::unique_ptr<Reader> reader);
        ReadConnections& pool_;
        std::unique_ptr<Reader> reader_;
    };

    // A connection of the caller's alone; throws korvan::sql::Error when none can be opened.
    Lease lease();
    // Opens connections, each on a thread of its own at once, until `idle` are kept for the
    // next leases: for a worker, so that a read split over that many threads finds them open.
    // Throws korvan::sql::Error when one cannot be opened (those that were opened are kept).
    void openAhead(size_t idle);

private:
    void giveBack(std::unique_ptr<Reader> reader);

    const std::filesystem::path file_;
    std::mutex lock_;
    std::vector<std::unique_ptr<Reader>> idle_;
};

}  // namespace ce::store
