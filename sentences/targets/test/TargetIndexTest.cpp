// The index of the target table against a slot-by-slot search of the table, through the store
// under churn: more stations than slots, slots freed and revived, the table cleared.

#include <random>

#include "sentences/ais/AisDecoder.h"
#include "sentences/ais/AisPayload.h"
#include "sentences/targets/TargetIndex.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::sentences::test {
namespace {

int LowestSlot(auto matches) {
    for (int s = 0; s < kTargetSlots; ++s)
        if (matches(TargetTable[static_cast<size_t>(s)])) return s;
    return -1;
}

class TargetIndexTest : public TargetFixture {
protected:
    void ExpectInStepWithTheTable(uint32_t firstMmsi, int stations) {
        for (int n = 0; n < stations; ++n) {
            const uint32_t mmsi = firstMmsi + static_cast<uint32_t>(n);
            ASSERT_EQ(SlotOfMmsi(mmsi), LowestSlot([&](const Arpa_typ& t) { return t.Dynamic.Mmsi == mmsi; })) << mmsi;
            ASSERT_EQ(SlotOfNumber(static_cast<int32_t>(mmsi)),
                      LowestSlot([&](const Arpa_typ& t) { return t.Number == static_cast<int32_t>(mmsi); }));
        }
        // MMSI 0 and number -1: the slots that hold no MMSI, and the free ones.
        EXPECT_EQ(SlotOfMmsi(0), LowestSlot([](const Arpa_typ& t) { return t.Dynamic.Mmsi == 0; }));
        const int lowestFree = LowestSlot([](const Arpa_typ& t) { return t.Number == -1; });
        EXPECT_EQ(FirstFreeSlot(0, kTargetSlots), lowestFree);
        EXPECT_EQ(SlotOfNumber(-1), lowestFree);
    }
};

TEST_F(TargetIndexTest, FollowsTheStoreThroughChurn) {
    constexpr uint32_t kFirst = 211000000;
    constexpr int kStations = 3000;  // more than the table holds
    std::mt19937 rng(15);
    for (int round = 0; round < 12000; ++round) {
        // Now and then a report without an MMSI, which takes (or keeps) a slot of its own.
        const uint32_t mmsi = round % 97 == 0 ? 0 : kFirst + rng() % kStations;
        DecodeAisMessage(kAisVdm, 'A', AisPayload(PositionReport(mmsi, 10.0 + (rng() % 100) / 1000.0, 54.1)));
        if (round % 7 == 0) FreeTargetSlot(static_cast<int>(rng() % kTargetSlots));  // revived by its MMSI later
        if (round == 6000) {
            ExpectInStepWithTheTable(kFirst, kStations);
            ClearTargetTable();
        }
    }
    EXPECT_EQ(FirstFreeSlot(0, 1), -1);  // the churn filled the table again
    ExpectInStepWithTheTable(kFirst, kStations);
}

TEST_F(TargetIndexTest, AWriterThatDidNotTellCostsTimeNotAWrongSlot) {
    InitTargetTable();
    EXPECT_EQ(SlotOfMmsi(0), 0);
    TargetTable[0].Dynamic.Mmsi = 211000003;  // given an MMSI behind the index's back
    EXPECT_EQ(SlotOfMmsi(0), 1);
    TargetTable[0].Number = 5;  // taken behind the index's back
    EXPECT_EQ(FirstFreeSlot(0, kTargetSlots), 1);
    TargetTable[7].Dynamic.Mmsi = 211000001;
    NoteTargetSlot(7);
    TargetTable[7].Dynamic.Mmsi = 211000002;  // changed behind its back
    EXPECT_EQ(SlotOfMmsi(211000001), -1);
    EXPECT_EQ(SlotOfMmsi(211000002), 7);
    // Two slots of one MMSI: the lower is found, and the other once the lower lets go.
    TargetTable[3].Dynamic.Mmsi = 211000002;
    NoteTargetSlot(3);
    EXPECT_EQ(SlotOfMmsi(211000002), 3);
    TargetTable[3].Dynamic.Mmsi = 0;
    NoteTargetSlot(3);
    EXPECT_EQ(SlotOfMmsi(211000002), 7);
    EXPECT_EQ(FirstFreeSlot(kTargetSlots - 1, kTargetSlots + 5), kTargetSlots - 1);
}

// The slot a prefetch found is the answer only until the index changes: a slot that takes the
// MMSI, lets it go or is rewritten behind the index's back in between is seen.
TEST_F(TargetIndexTest, APrefetchedAnswerLastsUntilTheIndexChanges) {
    constexpr uint32_t kMmsi = 211000009;
    InitTargetTable();
    PrefetchSlotOfMmsi(kMmsi);  // absent
    TargetTable[4].Dynamic.Mmsi = kMmsi;
    NoteTargetSlot(4);
    EXPECT_EQ(SlotOfMmsi(kMmsi), 4);
    PrefetchSlotOfMmsi(kMmsi);
    TargetTable[2].Dynamic.Mmsi = kMmsi;  // a lower slot takes it
    NoteTargetSlot(2);
    EXPECT_EQ(SlotOfMmsi(kMmsi), 2);
    PrefetchSlotOfMmsi(kMmsi);
    TargetTable[2].Dynamic.Mmsi = 0;
    TargetTable[4].Dynamic.Mmsi = 0;
    NoteTargetSlot(2);
    NoteTargetSlot(4);
    EXPECT_EQ(SlotOfMmsi(kMmsi), -1);
    TargetTable[9].Dynamic.Mmsi = kMmsi;
    IndexTargetTable();
    PrefetchSlotOfMmsi(kMmsi);
    TargetTable[9].Dynamic.Mmsi = 211000010;  // behind the index's back
    EXPECT_EQ(SlotOfMmsi(kMmsi), -1);
    EXPECT_EQ(SlotOfMmsi(211000010), 9);
}

}  // namespace
}  // namespace korvan::sentences::test
