#include <gtest/gtest.h>

#include <filesystem>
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
        db.Exec("CREATE TABLE item(value INTEGER); INSERT INTO item VALUES (1), (2), (3)");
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

TEST_F(ReadConnectionsTest, OpeningAheadAStoreThatIsNotThereFails)
{
    ReadConnections pool(home / "missing.sqlite");
    EXPECT_THROW(pool.openAhead(2), korvan::sql::Error);
}

}  // namespace
}  // namespace ce::store
