/*
 * Checks the read-only side of the alert manager: the counts, the state of the alert indicator and
 * the search for unacknowledged alerts. The tests raise alerts by key and type, then let time pass
 * with TickFor, which runs the manager's ticks, or with clock.Advance, which moves only the clock.
 * Which of the two is used matters, since announcing needs ticks while the display time of a
 * caution does not.
 */
#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

class QueriesTest : public AlertFixture {};

TEST_F(QueriesTest, AlarmsAreCountedAndShownOnlyOnceAnnounced) {
    Make(0);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    TickFor(1);
    // Starting from -1 shows up a count that the call leaves unwritten, which a start value of 0
    // would hide.
    int32_t alarms = -1, warnings = -1, cautions = -1, unacknowledged = -1;
    manager->CountActiveAlerts(alarms, warnings, cautions, &unacknowledged);
    EXPECT_EQ(alarms, 0);
    IndicatorState s;
    EXPECT_FALSE(manager->GetIndicatorState(s));
    // This makes four ticks in all, the point at which the alarm is announced and enters both the
    // counts and the indicator.
    TickFor(3);
    manager->CountActiveAlerts(alarms, warnings, cautions, &unacknowledged);
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(unacknowledged, 1);
    ASSERT_TRUE(manager->GetIndicatorState(s));
    EXPECT_TRUE(s.IsAlarm);
    EXPECT_FALSE(s.Acknowledged);
    EXPECT_TRUE(s.AlarmSounding);
    EXPECT_EQ(s.Text, "Lost Sensor\nPosition 1");
    EXPECT_EQ(s.FontSize, 15);
    EXPECT_EQ(s.StateNumber, 5);

    // rectified and unacknowledged still counts, as an alarm and as unacknowledged
    manager->RectifyAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1);
    manager->CountActiveAlerts(alarms, warnings, cautions, &unacknowledged);
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(unacknowledged, 1);
    int32_t key = 0;
    tagALARM_TYPES type = AT_NONE;
    // The rectified alarm is still found, because being rectified does not replace the
    // acknowledge.
    EXPECT_TRUE(manager->GetFirstUnacknowledged(key, type));
    EXPECT_EQ(key, 1263);
}

TEST_F(QueriesTest, ACautionIsShownForThirtySecondsAfterItsLastChange) {
    Make(0);
    manager->RaiseAlert(2030, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED, "");
    IndicatorState s;
    // No tick has run: unlike the alarm above, a caution is shown at once.
    ASSERT_TRUE(manager->GetIndicatorState(s));
    EXPECT_TRUE(s.IsCaution);
    EXPECT_FALSE(s.IsAlarm);
    // A caution counts as acknowledged from the start, so elapsed time is what takes it off the
    // indicator.
    EXPECT_TRUE(s.Acknowledged);
    EXPECT_EQ(s.StateNumber, 2);
    // Only the clock moves, so the 30 seconds are judged when the state is asked for; at 31 the
    // caution is gone.
    clock.Advance(31);
    EXPECT_FALSE(manager->GetIndicatorState(s));
}

TEST_F(QueriesTest, ReplayIsShownOnAnEmptyListOnlyWhileSuspended) {
    Make(0);
    IndicatorState s;
    EXPECT_FALSE(manager->GetIndicatorState(s));
    manager->SetSuspended(true);
    ASSERT_TRUE(manager->GetIndicatorState(s));
    EXPECT_EQ(s.Text, "  Replay !");
    EXPECT_EQ(s.FontSize, 32);
    // The replay notice is presented as an alarm although no alert stands behind it.
    EXPECT_TRUE(s.IsAlarm);
}

TEST_F(QueriesTest, AlertIsActiveUntilAcknowledged) {
    Make(0);
    manager->RaiseAlert(3, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, "");
    manager->RectifyAlert(3, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY);
    EXPECT_TRUE(manager->IsAlertActive(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY));
    // With the cause already gone, the acknowledge is the last step and ends the alert.
    manager->AcknowledgeAlert(3, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY);
    EXPECT_FALSE(manager->IsAlertActive(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY));
}

TEST_F(QueriesTest, DangerAndWarningSoundFlags) {
    Make(0);
    manager->RaiseAlert(1538, tagALARM_TYPES::AT_NAV_HAZARD_WARNING, "");
    // Four ticks get the warning announced; before that the sound flag could not be expected.
    TickFor(4);
    IndicatorState s;
    ASSERT_TRUE(manager->GetIndicatorState(s));
    EXPECT_TRUE(s.DangerActive);
    EXPECT_TRUE(s.WarningSounding);
    EXPECT_FALSE(s.AlarmSounding);
    ASSERT_TRUE(s.Shown.has_value());
    EXPECT_EQ(s.Shown->Type, tagALARM_TYPES::AT_NAV_HAZARD_WARNING);
}

}  // namespace
}  // namespace korvan::alerts::test
