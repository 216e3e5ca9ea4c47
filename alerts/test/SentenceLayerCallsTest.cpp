// The alert manager's calls into the sentence layer's target table: the clean-up that the
// acknowledge of the lost AIS sensor runs over the AIS targets.
#include <gtest/gtest.h>

#include "alerts/SentenceLayerCalls.h"
#include "core/CoreNeeds.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/NeutralTargetLinks.h"
#include "sentences/targets/TargetTableLinkImpl.h"

namespace korvan::alerts {
namespace {

struct TargetTableCleanUp : ::testing::Test {
    void SetUp() override
    {
        sentences::ClearTargetTable();
        core::Connect(&sentences::TargetTableLinkOfTable());
        sentences::ConnectTargetLinks(&targetSide);
    }
    void TearDown() override
    {
        sentences::ConnectTargetLinks(nullptr);
        core::Connect(static_cast<core::TargetTableLink*>(nullptr));
        sentences::ClearTargetTable();
    }
    sentences::Arpa_typ& Slot(int slot, int8_t kind, int8_t lostState)
    {
        sentences::Arpa_typ& t = sentences::TargetTable[static_cast<std::size_t>(slot)];
        t.Number = 100 + slot;
        t.Kind = kind;
        t.LostState = lostState;
        t.Status = lostState == 2 ? 'L' : 'T';
        return t;
    }
    sentences::NeutralTargetLinks targetSide;  // no target window, no message store
};

TEST_F(TargetTableCleanUp, TheLostAisSensorsAcknowledgeTakesEveryAisTargetThroughTheAcknowledgeKeysCleanUp)
{
    Slot(10, sentences::kKindAisVessel, 1);   // dangerous
    Slot(11, sentences::kKindAisVessel, 2);   // lost
    Slot(12, sentences::kKindAisStation, 1);  // dangerous base station
    Slot(13, sentences::kKindRadar, 1);       // a radar target is not the AIS sensor's
    Slot(14, sentences::kKindRadar, 2);
    SentenceLayerCalls calls;
    calls.RemoveLostAisTargets();
    EXPECT_EQ(sentences::TargetTable[10].LostState, 5) << "acknowledged";
    EXPECT_EQ(sentences::TargetTable[11].Number, -1) << "removed";
    EXPECT_EQ(sentences::TargetTable[12].LostState, 5);
    EXPECT_EQ(sentences::TargetTable[13].LostState, 1);
    EXPECT_NE(sentences::TargetTable[14].Number, -1);
}

}  // namespace
}  // namespace korvan::alerts
