#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "outside/chartengine/store/ReadConnections.h"
#include "outside/sqlite/Connection.h"
#include "tests/TestSupport.h"

namespace ce::store {
namespace {

class ReadConnectionsTest : public testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::filesystem::path file = home / "read.sqlite";

    void SetUp() override
    {
        korvan::sql::Connection db(file, {.create = true});
        db.Exec("PRAGMA page_size = 16384; CREATE TABLE item(value INTEGER); INSERT INTO item VALUES (1), (2), (3)");
    }

    static int64_t countOf(const ReadConnections::Lease& reader)
    {
        const StatementPool::Lease get = reader.reads().lease("SELECT count(*) FROM item");
        const int64_t count = get->Step() ? get->Int(0) : -1;
        get->Reset();
        return count;
    }
};

// Connections opened ahead serve as many leases at once without opening another: with the
// file gone, they still read it, and one lease more finds none it could open.
TEST_F(ReadConnectionsTest, ConnectionsOpenedAheadServeTheLeasesThatFollow)
{
    ReadConnections pool(file);
    pool.openAhead(3);
    pool.openAhead(2);  // already kept: none more
    std::filesystem::remove(file);
    std::vector<ReadConnections::Lease> held;
    for (int n = 0; n < 3; ++n) {
        held.push_back(pool.lease());
        held.back().holdView();
        EXPECT_EQ(countOf(held.back()), 3) << n;
    }
    EXPECT_THROW(pool.lease(), korvan::sql::Error);
}

// The store as the program writes it (write-ahead log, 16 KB pages) grows by megabytes while a
// reader holds its view and another was given back after reading it small: the held view still
// sees the three rows it began with, and the kept reader, leased again once the log has been
// moved into the file, reads every row of the grown file whole.
TEST_F(ReadConnectionsTest, KeptReadersReadTheStoreAsItGrowsAndAHeldViewKeepsItsOwn)
{
    korvan::sql::Connection writer(file, {});
    writer.Exec("PRAGMA journal_mode = WAL");
    ReadConnections pool(file);
    pool.openAhead(2);
    std::optional<ReadConnections::Lease> held(pool.lease());
    held->holdView();
    EXPECT_EQ(countOf(*held), 3);
    {
        ReadConnections::Lease small = pool.lease();
        small.holdView();
        EXPECT_EQ(countOf(small), 3);
    }
    // 2,000 rows of 4 KB each: the file grows from a few pages to about 8 MB.
    writer.Exec("CREATE TABLE chunk(body BLOB)");
    writer.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                "INSERT INTO chunk SELECT zeroblob(4096) FROM n");
    writer.Exec("INSERT INTO item VALUES (4)");
    EXPECT_EQ(countOf(*held), 3);
    held.reset();
    writer.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    ASSERT_GT(std::filesystem::file_size(file), uintmax_t(8'000'000));

    ReadConnections::Lease grown = pool.lease();
    grown.holdView();
    EXPECT_EQ(countOf(grown), 4);
    const StatementPool::Lease bytes = grown.reads().lease("SELECT count(*), sum(length(body)) FROM chunk");
    ASSERT_TRUE(bytes->Step());
    EXPECT_EQ(bytes->Int(0), 2000);
    EXPECT_EQ(bytes->Int(1), 2000 * 4096);
    bytes->Reset();
}

TEST_F(ReadConnectionsTest, OpeningAheadAStoreThatIsNotThereFails)
{
    ReadConnections pool(home / "missing.sqlite");
    EXPECT_THROW(pool.openAhead(2), korvan::sql::Error);
}

}  // namespace
}  // namespace ce::store
