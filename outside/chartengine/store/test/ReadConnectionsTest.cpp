#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "outside/chartengine/store/ReadConnections.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Error.h"
#include "tests/TestSupport.h"

namespace ce::store {
namespace {

// The connections opened ahead are the ones the leases take, as many as asked for in all: with
// the file gone after the opening, three leases held at once still read it, and a fourth, which
// must open a connection of its own, fails as a lease does when none can be opened. Asked again,
// no more are opened.
TEST(ReadConnections, LeasesTakeTheConnectionsOpenedAhead)
{
    korvan::test::TempProgramFolder home;
    const std::filesystem::path file = home / "store.sqlite";
    {
        korvan::sql::Connection db(file, {.create = true});
        db.Exec("CREATE TABLE item(value INTEGER); INSERT INTO item VALUES (1), (2), (3)");
    }
    ReadConnections readers(file);
    readers.openAhead(3);
    readers.openAhead(2);
    std::filesystem::remove(file);
    std::vector<ReadConnections::Lease> leases;
    for (int i = 0; i < 3; ++i) {
        leases.push_back(readers.lease());
        const StatementPool::Lease count = leases.back().reads().lease("SELECT count(*) FROM item");
        ASSERT_TRUE(count->Step());
        EXPECT_EQ(count->Int(0), 3);
    }
    EXPECT_THROW(readers.lease(), korvan::sql::Error);
}

// Opening ahead a file that cannot be opened leaves it to the lease, which reports it.
TEST(ReadConnections, AFileThatCannotBeOpenedIsLeftToTheLease)
{
    korvan::test::TempProgramFolder home;
    ReadConnections readers(home / "missing.sqlite");
    readers.openAhead(2);
    EXPECT_THROW(readers.lease(), korvan::sql::Error);
}

}  // namespace
}  // namespace ce::store
