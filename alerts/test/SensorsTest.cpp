/*
 * Drives the manager through the loss and return of sensor slots and checks which alerts follow in
 * the different modes and autopilot settings. Lose and Return set the link's timeout and report
 * the slot's state; a loss counts only after the slot has delivered data, so tests call Return
 * first. The settings are changed before Make, which starts again with a new manager and an empty
 * list.
 */
#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

class SensorsTest : public AlertFixture {
protected:
    // The timeout is cleared before the state is reported, so whatever looks at it during
    // SetSensorState already finds the slot dead.
    void Lose(int32_t slot) {
        links.timeouts[slot] = 0;
        manager->SetSensorState(slot, 0);
    }
    void Return(int32_t slot) {
        links.timeouts[slot] = 10;
        manager->SetSensorState(slot, 1);
    }
    // Sorted, so that a comparison does not depend on the order in which the manager keeps its
    // list.
    std::vector<int32_t> Types() const {
        std::vector<int32_t> types;
        for (const TAlarm& a : manager->Alerts()) types.push_back(CodeOf(a.Type));
        std::sort(types.begin(), types.end());
        return types;
    }
};

TEST_F(SensorsTest, ASlotRaisesItsLostAlertOnlyAfterItHasDeliveredData) {
    Make(0);
    Lose(0);
    EXPECT_TRUE(manager->Alerts().empty());
    Return(0);
    Lose(0);
    EXPECT_EQ(Types(), std::vector<int32_t>{263});
    // Lose ran twice but only one reset is recorded: the loss before any data had no effect here
    // either.
    EXPECT_EQ(links.resetFixes, std::vector<int32_t>{0});

    // Slot numbers outside the range are ignored on writing and read back as 0, at both ends.
    manager->SetSensorState(24, 1);
    manager->SetSensorState(-1, 1);
    EXPECT_EQ(manager->GetSensorState(24), 0);
    EXPECT_EQ(manager->GetSensorState(-1), 0);
}

TEST_F(SensorsTest, LegacyPositionLossIsAnAlarmAndItsReturnRectifiesIt) {
    Make(0, true, true);
    manager->RaiseAlert(1272, tagALARM_TYPES::AT_POSITION_DIFFERENCE, "");
    Return(0);
    Lose(0);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->Priority, 3);
    // Losing a position also rectifies the position difference, which needs two positions to
    // compare.
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_POSITION_DIFFERENCE)->StateLetter(), 'U');
    // The unacknowledged alarm goes to U and stays listed; the return of the sensor does not
    // remove it.
    Return(0);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'U');
}

TEST_F(SensorsTest, BothPositionsLostInTrackModeStopTrackControl) {
    settings.tc_ap_type = 4;
    Make(0, false, false);
    links.trackControlDataTimeout = 5;
    Return(0);
    Return(1);
    links.autopilotMode = 'T';
    // With position 1 still alive, losing position 2 gives just its own warning, 559.
    Lose(1);
    EXPECT_EQ(Types(), std::vector<int32_t>{559});
    Lose(0);
    // The second loss adds the warning for position 1 (558), the all-positions alarm (284) and the
    // call to switch to heading control (562).
    EXPECT_EQ(Types(), (std::vector<int32_t>{284, 558, 559, 562}));
    EXPECT_EQ(manager->TrackControlCountdown(), 110);

    // 480 ticks of the track-control data, then the 110-second countdown
    TickFor(480 + 109);
    EXPECT_FALSE(links.trackPositionLost);
    TickFor(1);
    EXPECT_TRUE(links.trackPositionLost);
    EXPECT_NE(Find(1560, tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED), nullptr);

    // One returning position is enough to cancel the stop, although position 2 is still lost.
    Return(0);
    EXPECT_EQ(manager->TrackControlCountdown(), -1);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'U');
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_ALL_POSITIONS_LOST)->StateLetter(), 'U');
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL)->StateLetter(), 'U');
    EXPECT_NE(FindType(tagALARM_TYPES::AT_VALID_POSITION_AVAILABLE), nullptr);
    EXPECT_FALSE(links.trackPositionLost);
}

TEST_F(SensorsTest, OneHeadingLostWhileTheOtherLivesIsACaution) {
    settings.TrackControlInstalled = false;
    Make(0, false, false);
    Return(4);
    Return(5);
    // Heading 2 still delivers, so this is a caution. When slot 5 fails below, no heading is left
    // and that loss is a warning.
    Lose(4);
    ASSERT_NE(Find(2035, tagALARM_TYPES::AT_LOST_HEADING_1_CAUTION), nullptr);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_HEADING_1_WARNING), nullptr);
    Lose(5);
    EXPECT_NE(FindType(tagALARM_TYPES::AT_LOST_HEADING_2_WARNING), nullptr);
    Return(4);
    EXPECT_EQ(Find(2035, tagALARM_TYPES::AT_LOST_HEADING_1_CAUTION), nullptr);  // an acknowledged caution goes on its rectify

    settings.TrackControlInstalled = true;  // autopilot type 0: the heading alarm
    // A new manager is needed for the changed setting; it also forgets that slot 4 had delivered,
    // hence the Return before the Lose.
    Make(0, false, false);
    Return(4);
    Lose(4);
    EXPECT_EQ(Types(), std::vector<int32_t>{274});
}

TEST_F(SensorsTest, CogSogOutsideTheLegacyModeRaisesNothing) {
    Make(0, false, false);
    Return(2);
    Lose(2);
    Return(2);
    EXPECT_TRUE(manager->Alerts().empty());
    Make(0, true, true);
    Return(2);
    Lose(2);
    EXPECT_EQ(Types(), std::vector<int32_t>{525});
}

TEST_F(SensorsTest, LostInputsExpireTheirTargets) {
    Make(0);
    for (int32_t slot : {7, 8, 11}) Return(slot);
    Lose(7);
    Lose(8);
    EXPECT_EQ(links.expired, (std::vector<TargetSource>{TargetSource::Radar1, TargetSource::Radar2}));
    // The AIS targets expire in either case; aisSeen decides only about the alert.
    links.aisSeen = false;
    Lose(11);
    EXPECT_EQ(links.expired.back(), TargetSource::Ais);
    EXPECT_TRUE(manager->Alerts().empty());  // no AIS data ever: no lost-AIS alert
    links.aisSeen = true;
    Return(11);
    Lose(11);
    EXPECT_NE(Find(3534, tagALARM_TYPES::AT_LOST_AIS_SENSOR), nullptr);
}

TEST_F(SensorsTest, AutopilotDataLossDependsOnTheSteeringMode) {
    Make(0);
    Return(16);
    Lose(16);
    EXPECT_TRUE(manager->Alerts().empty());
    links.autopilotMode = 'T';
    // Raised by hand to show that the lost autopilot rectifies it: with track control stopped, the
    // call to switch is out of date.
    manager->RaiseAlert(1562, tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL, "");
    // Set to true so that the false at the end can only come from the loss.
    manager->SetBamLinkAlive(true);
    Return(16);
    Lose(16);
    EXPECT_NE(FindType(tagALARM_TYPES::AT_LOST_AUTOPILOT), nullptr);
    EXPECT_NE(FindType(tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED), nullptr);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL)->StateLetter(), 'U');
    EXPECT_FALSE(manager->IsBamLinkAlive());
}

TEST_F(SensorsTest, ChartAreaSwitchRemovesTheOtherKindWithAClosingReport) {
    Make(2);
    manager->SetSpecialAreaWarning(true);
    EXPECT_TRUE(manager->IsSpecialAreaAsWarning());
    manager->RaiseAlert(1524, tagALARM_TYPES::AT_SPECIAL_AREA_WARNING, "Chart area: Restricted area");
    manager->RaiseAlert(1525, tagALARM_TYPES::AT_SPECIAL_AREA_WARNING, "Chart area: Sea area");
    DrainAll();
    // Setting the value it already has must leave the list alone; only a real change of kind
    // removes the alerts.
    manager->SetSpecialAreaWarning(true);
    EXPECT_EQ(manager->Alerts().size(), 2u);
    manager->SetSpecialAreaWarning(false);
    EXPECT_TRUE(manager->Alerts().empty());
    const auto vdr = Take(AlertPort::Vdr);
    // The removal is reported to the recorder with state N, here four sentences for two alerts, so
    // a receiver does not keep them open.
    ASSERT_EQ(vdr.size(), 4u);
    EXPECT_NE(vdr[0].find(",A,W,N,SRN,10524,"), std::string::npos);
}

TEST_F(SensorsTest, TrackControlAlertsAreClearedOnlyWithAnAutopilotOfTypeFour) {
    settings.tc_ap_type = 3;
    Make(0, false, false);
    manager->RaiseAlert(1562, tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL, "");
    manager->ClearTrackControlAlerts();
    EXPECT_EQ(manager->Alerts().size(), 1u);
    settings.tc_ap_type = 4;
    Make(0, false, false);
    manager->RaiseAlert(1562, tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL, "");
    manager->RaiseAlert(1567, tagALARM_TYPES::AT_APPROACHING_FINAL_WP, "");
    manager->ClearRouteTrackControlAlerts();
    // The route clean-up takes 562 but leaves 567, the approach to the final waypoint; the full
    // clean-up then takes that too.
    EXPECT_EQ(Types(), std::vector<int32_t>{567});
    manager->ClearTrackControlAlerts();
    EXPECT_TRUE(manager->Alerts().empty());
}

TEST_F(SensorsTest, MonitorLinkAndHeartbeatLoss) {
    Make(0, true, true);
    Return(18);
    Return(20);
    Lose(18);
    Lose(20);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_MONITOR)->Description, "Lost monitor control and alert buzzer");
    EXPECT_NE(FindType(tagALARM_TYPES::AT_LOST_BAM_CONNECTION), nullptr);
    EXPECT_FALSE(manager->IsHeartbeatAlive());
    manager->RequestWarningRepeat();
    // The repeat request takes effect on the next tick, not in the call itself.
    TickFor(1);
    EXPECT_GE(links.alertOccurred, 1);
}

}  // namespace
}  // namespace korvan::alerts::test
