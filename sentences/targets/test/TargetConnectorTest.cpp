/*
 * Checks how target_connector groups an AIS target with radar tracks, which member of a group is
 * shown, and how TTM numbers map to targets. Targets are written straight into table slots,
 * without parsers or store, and AssociateTargets is then called by slot. Association is compared
 * as a sum of flags: 16 appears with an AIS partner, 1 and 2 stand for a radar 1 track with and
 * without heading, and 8 for a radar 2 track without heading.
 */
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::sentences::test {
namespace {

class TargetConnectorTest : public TargetFixture {
protected:
    // Puts a target straight into a slot.
    static void Put(int s, int32_t number, int8_t kind, uint16_t heading = 4095, uint32_t staticMmsi = 0,
                    uint8_t correlation = 0) {
        // Only an AIS vessel gets its number as MMSI. A radar target is tied to one through
        // staticMmsi, as a label would do, or through its correlation number, and starts with an
        // empty name so that a copied name can be noticed.
        Arpa_typ& t = Slot(s);
        t.Number = number;
        t.Kind = kind;
        t.Status = 'T';
        t.Dynamic.Heading = heading;
        t.Dynamic.Mmsi = kind == kKindAisVessel ? static_cast<uint32_t>(number) : 0;
        t.Dynamic.SourceFlags = correlation;
        t.Static.StaticMmsi = staticMmsi;
        t.Association = 0;
        t.Activated = 0;
        CopyFixedText(t.Name, sizeof t.Name, kind == kKindAisVessel ? "AIS NAME" : "");
    }
    // A reference to the shared connector, so assigning target_connector{} to it in a test resets
    // the shared object itself.
    target_connector& connector = TargetConnector();
};

// With neither a label nor a correlation number there is nothing to join the two targets.
TEST_F(TargetConnectorTest, AisAloneStaysUnassociated) {
    Put(0, 211000001, kKindAisVessel);
    Put(1, 1001, kKindRadar);
    connector.AssociateTargets(0, false);
    connector.AssociateTargets(1, false);
    EXPECT_EQ(+Slot(0).Association, 0);
    EXPECT_EQ(+Slot(1).Association, 0);
}

TEST_F(TargetConnectorTest, LabelledRadarTargetsJoinTheirAisTarget) {
    struct Case {
        const char* legend;
        uint16_t heading;
        uint8_t flags;
    } cases[] = {{"radar 1 with heading", 900, 16 + 1}, {"radar 1 without heading", 4095, 16 + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // Table and connector are both cleared, so the groups of one case can't leak into the
        // next.
        InitTargetTable();
        connector = target_connector{};
        Put(0, 211000001, kKindAisVessel);
        Put(1, 1001, kKindRadar, c.heading, 211000001);
        connector.AssociateTargets(1, false);
        EXPECT_EQ(+Slot(0).Association, c.flags);
        EXPECT_EQ(+Slot(1).Association, c.flags);
        EXPECT_EQ(+Slot(0).Activated, 1);
        EXPECT_EQ(+Slot(1).Activated, 1);
        // Slot 0 is the AIS target, so it is the answer for the radar member and for itself.
        EXPECT_EQ(connector.AisPartnerOf(1), 0);
        EXPECT_EQ(connector.AisPartnerOf(0), 0);
        if (c.heading < 4095) {
            EXPECT_STREQ(Slot(1).Name, "AIS NAME");
        }
    }
}

TEST_F(TargetConnectorTest, LostRadarMemberEndsTheGroup) {
    Put(0, 211000001, kKindAisVessel);
    Put(1, 1001, kKindRadar, 900, 211000001);
    connector.AssociateTargets(1, false);
    ASSERT_EQ(+Slot(0).Association, 17);
    Slot(1).Status = 'L';
    connector.AssociateTargets(1, false);
    EXPECT_EQ(+Slot(0).Association, 0);
    EXPECT_EQ(+Slot(1).Association, 0);
    // The flags are cleared by AssociateTargets already; the list of groups is checked after
    // Refresh.
    connector.Refresh();
    EXPECT_TRUE(connector.Groups.empty());
}

TEST_F(TargetConnectorTest, DisplayRulesAndNextAssociated) {
    Put(0, 211000001, kKindAisVessel);
    Put(1, 1001, kKindRadar, 900, 211000001);
    connector.AssociateTargets(1, false);
    // Show as AIS on, radar 1 display on: the AIS target is hidden, the heading target drawn.
    EXPECT_FALSE(connector.IsTargetShown(0));
    EXPECT_TRUE(connector.IsTargetShown(1));
    // Turning ShowAsAis off doesn't bring the AIS target back; it appears only when the radar 1
    // display is off.
    connector.ShowAsAis = false;
    EXPECT_FALSE(connector.IsTargetShown(0));
    TargetInputs.arpa1Shown = false;
    EXPECT_TRUE(connector.IsTargetShown(0));
    EXPECT_FALSE(connector.IsTargetShown(-1));

    // An AIS member whose only partner is a radar 2 track (linked by MMSI).
    InitTargetTable();
    connector = target_connector{};
    TargetInputs = {};
    Put(0, 211000002, kKindAisVessel);
    Put(1, 3005, kKindRadar, 4095, 211000002);
    connector.AssociateTargets(1, false);
    ASSERT_EQ(+Slot(0).Association, 16 + 8);
    TargetInputs.arpa2Shown = false;
    // With radar 2 hidden the AIS target is its own next member. With AIS hidden as well there is
    // none, and with radar 2 shown again it is slot 1.
    EXPECT_EQ(connector.NextAssociated(0), 0);
    TargetInputs.aisShown = false;
    EXPECT_EQ(connector.NextAssociated(0), -1);
    TargetInputs.arpa2Shown = true;
    EXPECT_EQ(connector.NextAssociated(0), 1);
}

TEST_F(TargetConnectorTest, TtmNumberMap) {
    connector.SetTtmNumber(0, 1017, 12);
    // One target may hold two TTM numbers, 12 and 13, at the same time.
    connector.SetTtmNumber(0, 1017, 13);
    EXPECT_EQ(connector.MapTtmNumber(0, 12), 1017);
    EXPECT_EQ(connector.MapTtmNumber(2, 12), -1);
    connector.SetTtmNumber(0, 1017, -2);
    EXPECT_EQ(connector.MapTtmNumber(0, 12), -1);  // only the first entry goes
    EXPECT_EQ(connector.MapTtmNumber(0, 13), 1017);
    // Radar index 5 doesn't exist, so the entry is not kept.
    connector.SetTtmNumber(5, 1017, 14);
    EXPECT_EQ(connector.MapTtmNumber(5, 14), -1);
}

TEST_F(TargetConnectorTest, CorrelatedTrackJoinsThroughItsHeadingPartner) {
    // Radar 1 reports its copy of the AIS target (with heading, labelled) as target 10 and a
    // plain track 20 whose correlation number is 10 (the partner's target number).
    Put(0, 211000003, kKindAisVessel);
    Put(1, 1010, kKindRadar, 900, 211000003);
    Put(2, 1020, kKindRadar, 4095, 0, 10);
    // The labelled pair is joined first, so track 20 finds its partner 1010 (1000 + 10) already
    // grouped with the AIS target. Each member then carries the flags of the whole group: 16 + 1 +
    // 2 = 19.
    connector.AssociateTargets(1, false);
    connector.AssociateTargets(2, false);
    EXPECT_EQ(+Slot(2).Association, 16 + 1 + 2);
    EXPECT_EQ(+Slot(0).Association, 16 + 1 + 2);
}

}  // namespace
}  // namespace korvan::sentences::test
