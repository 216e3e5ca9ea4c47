// Reused snapshots: a snapshot a reader still holds is never filled again, one nobody holds is.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sentences/SnapshotPool.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetSnapshot.h"

namespace korvan::sentences {
namespace {

TEST(SnapshotPool, ASnapshotHeldByAReaderIsNotReused)
{
    SnapshotPool<std::vector<int>> pool;
    std::shared_ptr<const std::vector<int>> current = pool.Take(nullptr);
    const auto* first = current.get();
    std::shared_ptr<const std::vector<int>> held = current;  // a reader
    // The argument is read while current still owns the first snapshot. After the assignment held
    // is its only reader, and that alone must keep the pool from handing it out again.
    current = pool.Take(current.get());
    EXPECT_NE(current.get(), first);
    const auto* second = current.get();
    held.reset();                                            // the reader is done
    // The second snapshot is still owned by current during this call, so the first is the one free
    // to come back. The pointer comparisons below check exactly that.
    current = pool.Take(current.get());
    EXPECT_EQ(current.get(), first);
    EXPECT_NE(current.get(), second);
}

TEST(SnapshotPool, PublishedTargetSnapshotsStayWholeWhileHeld)
{
    InitTargetTable();
    TargetTable[3].Number = 7;
    PublishTargetSnapshot();
    const std::shared_ptr<const TargetSnapshot> held = CurrentTargetSnapshot();
    TargetTable[3].Number = -1;
    // Publishing several times gives the pool repeated chances to refill the held snapshot with
    // the now empty table.
    for (int n = 0; n < 3; ++n) PublishTargetSnapshot();
    ASSERT_EQ(held->targets.size(), 1u);
    EXPECT_EQ(held->targets[0].number, 7);
    EXPECT_TRUE(CurrentTargetSnapshot()->targets.empty());
    EXPECT_EQ(CurrentTargetSnapshot()->tick, held->tick + 3);
}

}  // namespace
}  // namespace korvan::sentences
