#include <gtest/gtest.h>

#include "outside/chartengine/store/StatementPool.h"
#include "tests/TestSupport.h"

namespace ce::store {
namespace {

class StatementPoolTest : public testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    korvan::sql::Connection db{home / "pool.sqlite", {.create = true}};
    StatementPool pool{db};
    const std::string count = "SELECT count(*) FROM item WHERE value >= ?";
    const std::string walk = "SELECT value FROM item ORDER BY value";

    void SetUp() override { db.Exec("CREATE TABLE item(value INTEGER); INSERT INTO item VALUES (1), (2), (3)"); }
};

// A statement given back mid-walk comes back at its start with no bindings; a nested lease of
// the same text is another statement, so an outer walk goes on undisturbed.
TEST_F(StatementPoolTest, LeasesAreResetAndNeverShared)
{
    korvan::sql::Statement* first = nullptr;
    {
        const StatementPool::Lease get = pool.lease(count);
        first = &*get;
        get->Bind(1, 2);
        ASSERT_TRUE(get->Step());
        EXPECT_EQ(get->Int(0), 2);
    }
    {
        const StatementPool::Lease again = pool.lease(count);
        EXPECT_EQ(&*again, first);  // prepared once
        ASSERT_TRUE(again->Step());
        EXPECT_EQ(again->Int(0), 0);  // value >= NULL: the binding went with the reset
    }
    const StatementPool::Lease outer = pool.lease(walk);
    ASSERT_TRUE(outer->Step());
    EXPECT_EQ(outer->Int(0), 1);
    {
        const StatementPool::Lease inner = pool.lease(walk);
        EXPECT_NE(&*inner, &*outer);
        ASSERT_TRUE(inner->Step());
        EXPECT_EQ(inner->Int(0), 1);
    }
    ASSERT_TRUE(outer->Step());
    EXPECT_EQ(outer->Int(0), 2);
}

// A statement that cannot be prepared fails the lease and leaves the pool usable.
TEST_F(StatementPoolTest, BadTextThrows)
{
    EXPECT_THROW(pool.lease("SELECT FROM nowhere"), korvan::sql::Error);
    const StatementPool::Lease get = pool.lease(walk);
    EXPECT_TRUE(get->Step());
}

}  // namespace
}  // namespace ce::store
