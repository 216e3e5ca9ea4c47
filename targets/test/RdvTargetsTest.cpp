/*
 * Checks how the planner's list of marked targets is filled, limited and cleared, using the global
 * target table, which is reset before and after.
 */
#include <gtest/gtest.h>

#include "sentences/targets/ArpaRecord.h"
#include "targets/RdvTargets.h"

namespace korvan::targets {
namespace {

TEST(RdvTargets, MarkingKeepsEightWithColourGroups) {
    sentences::InitTargetTable();
    // A number makes a slot count as used; slot 1500 stays free and is refused.
    for (int slot = 0; slot < 10; ++slot) sentences::TargetTable[static_cast<size_t>(slot)].Number = slot + 1;
    RDVManager rdv;
    rdv.SetRdvTarget(1500, true);  // free slot
    rdv.SetRdvTarget(2000, true);  // own ship record
    EXPECT_TRUE(rdv.Targets().empty());
    for (int slot = 0; slot < 5; ++slot) rdv.SetRdvTarget(slot, true);
    std::vector<int> groups;
    for (const RDVTarget& t : rdv.Targets()) groups.push_back(t.Group);
    // Four groups are dealt out in turn, so the fifth mark is back at 0.
    EXPECT_EQ(groups, (std::vector<int>{0, 1, 2, 3, 0}));
    for (int slot = 5; slot < 9; ++slot) rdv.SetRdvTarget(slot, true);
    ASSERT_EQ(rdv.Targets().size(), 8U);
    EXPECT_FALSE(rdv.IsRdvTarget(0)) << "the ninth mark drops the first";
    EXPECT_TRUE(rdv.IsRdvTarget(8));
    rdv.SetRdvTarget(3, false);
    EXPECT_FALSE(rdv.IsRdvTarget(3));
    sentences::FreeTargetSlot(4);
    EXPECT_FALSE(rdv.IsRdvTarget(4));
    // The freed slot stops counting as marked at once but stays listed until this call: 8 less
    // slot 3 less slot 4 is 6.
    rdv.DropFreedTargets();
    EXPECT_EQ(rdv.Targets().size(), 6U);
    sentences::InitTargetTable();
}

}  // namespace
}  // namespace korvan::targets
