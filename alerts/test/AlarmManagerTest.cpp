/*
 * Exercises the alert list of the manager: life cycle of a record, the sentences sent to each
 * port, object keys, mode filters, suspension, conversion and the limit of 100 records. The cases
 * share the fixture's settings, links, clock and manager. Settings and links are prepared before
 * Make, then alerts are raised and changed, and the records or the drained port output are
 * compared. DrainAll separates the sentences of the preparation from those of the step under test.
 */
#include "alerts/AlarmManager.h"

#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

class AlarmManagerTest : public AlertFixture {};

enum class Op { Raise, Rectify, Acknowledge, Silence, Remove };

// One row of the life cycle table: the operations run in order on a single alert, then the state
// and revision expected at the end. The revision is not looked at when the state is '-'.
struct Transition {
    const char* legend;
    tagALARM_TYPES type;
    std::vector<Op> ops;
    char state;  // '-' when the record is gone
    int32_t revision;
};

TEST_F(AlarmManagerTest, TransitionsOfOneAlertFollowTheLifeCycle) {
    // A new record starts at revision 1 and each accepted change adds one: raise, rectify, raise
    // gives 1, 2, 3. Raising an alert that is already active changes nothing, while a repeated
    // acknowledge does count. A record goes once it is both acknowledged and rectified, in either
    // order. A caution starts acknowledged, so rectifying it is enough, and a type that ends on
    // acknowledge needs no rectify.
    const Transition rows[] = {
        {"raise a warning", AT_LOST_POSITION_1_WARNING, {Op::Raise}, 'V', 1},
        {"raise twice", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Raise}, 'V', 1},
        {"rectify", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Rectify}, 'U', 2},
        {"raise after rectify", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Rectify, Op::Raise}, 'V', 3},
        {"acknowledge", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Acknowledge}, 'A', 2},
        {"acknowledge twice advances the revision", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Acknowledge, Op::Acknowledge}, 'A', 3},
        {"acknowledged then rectified", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Acknowledge, Op::Rectify}, '-', 0},
        {"rectified then acknowledged", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Rectify, Op::Acknowledge}, '-', 0},
        {"acknowledge ends the condition", AT_NEW_WP_CHANGE_COURSE, {Op::Raise, Op::Acknowledge}, '-', 0},
        {"silence an alarm", AT_LOST_POSITION_1, {Op::Raise, Op::Silence}, 'S', 2},
        {"silenced then acknowledged", AT_LOST_POSITION_1, {Op::Raise, Op::Silence, Op::Acknowledge}, 'A', 3},
        {"silenced then rectified", AT_LOST_POSITION_1, {Op::Raise, Op::Silence, Op::Rectify}, 'U', 3},
        {"caution is created acknowledged", AT_LOST_TARGET_ALERT_DISABLED, {Op::Raise}, 'A', 1},
        {"caution rectified goes", AT_LOST_TARGET_ALERT_DISABLED, {Op::Raise, Op::Rectify}, '-', 0},
        {"removal", AT_LOST_POSITION_1_WARNING, {Op::Raise, Op::Remove}, '-', 0},
    };
    for (const Transition& row : rows) {
        SCOPED_TRACE(row.legend);
        // A fresh manager for each row, so that no record or revision carries over from the row
        // before.
        Make(2);
        const int32_t key = SingleKey(row.type);
        for (Op op : row.ops) {
            clock.Advance(1);
            switch (op) {
                case Op::Raise: manager->RaiseAlert(key, row.type, ""); break;
                case Op::Rectify: manager->RectifyAlert(key, row.type); break;
                case Op::Acknowledge: manager->AcknowledgeAlert(key, row.type); break;
                // Silencing goes by alert number, unlike the other operations, which take the key
                // or the type. The manager holds one alert at most here, so the number is
                // unambiguous.
                case Op::Silence: manager->SilenceAlarm(CodeOf(row.type)); break;
                case Op::Remove: manager->RemoveAlertsOfType(row.type); break;
            }
        }
        const TAlarm* a = Find(key, row.type);
        // The absent record is dealt with before the ASSERT_NE below, which would otherwise fail
        // and leave the whole test with the remaining rows unchecked.
        if (row.state == '-') {
            EXPECT_EQ(a, nullptr);
            EXPECT_TRUE(manager->Alerts().empty());
            continue;
        }
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(manager->Alerts().size(), 1u);
        EXPECT_EQ(a->StateLetter(), row.state);
        EXPECT_EQ(a->Revision, row.revision);
    }
}

TEST_F(AlarmManagerTest, EveryTransitionSendsItsAlfOnTheAlarmVdrAndInsPortsInOrder) {
    Make(2);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    // One alert takes two ALF sentences. The first carries time, category, priority, state and the
    // title cut to 16 characters, "Lost Sensor Posi"; the second leaves those four fields empty
    // and carries the full text. The identifier 10558 is 10000 plus the type code 558.
    const std::vector<std::string> raised = {
        Sentence("$EIALF,2,1,0,120000.000,B,W,V,SRN,10558,,1,0,Lost Sensor Posi"),
        Sentence("$EIALF,2,2,0,,,,,SRN,10558,,1,0,Lost Sensor Position 1"),
    };
    clock.Advance(1);
    // The milliseconds are set apart from the seconds: one second after noon plus 250 ms gives
    // 120001.250 in the acknowledge, and the next step gives 120002.500.
    clock.ms = 250;
    manager->AcknowledgeAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING);
    clock.Advance(1);
    clock.ms = 500;
    manager->RectifyAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING);
    // Two counters run through these sentences. The sequence number, 0 to 2, is shared by both
    // halves of a pair, and the revision rises from 1 to 3. The last pair reports state N,
    // although the record is gone from the list by then.
    const std::vector<std::string> expected = {
        raised[0], raised[1],
        Sentence("$EIALF,2,1,1,120001.250,B,W,A,SRN,10558,,2,0,Lost Sensor Posi"),
        Sentence("$EIALF,2,2,1,,,,,SRN,10558,,2,0,Lost Sensor Position 1"),
        Sentence("$EIALF,2,1,2,120002.500,B,W,N,SRN,10558,,3,0,Lost Sensor Posi"),
        Sentence("$EIALF,2,2,2,,,,,SRN,10558,,3,0,Lost Sensor Position 1"),
    };
    EXPECT_EQ(Take(AlertPort::Alarm), expected);
    EXPECT_EQ(Take(AlertPort::Vdr), expected);
    EXPECT_EQ(Take(AlertPort::Ins), expected);
    EXPECT_TRUE(Take(AlertPort::Autopilot).empty());
    // A lower bound, one signal for each of the three transitions; further signals do no harm.
    EXPECT_GE(links.signals[AlertPort::Alarm], 3);

    // the first tick sends the ALC list and the heartbeat
    manager->AlertTick();
    // The alert list is empty after the last transition, so the ALC announces zero entries. The
    // VDR port gets the list but no heartbeat, and the interval of 28 in the heartbeat is the
    // value TickCountdown shows.
    const std::string alc = Sentence("$EIALC,01,01,00,0");
    const std::string hbt = Sentence("$EIHBT,28.0,A,0");
    EXPECT_EQ(Take(AlertPort::Alarm), (std::vector<std::string>{alc, hbt}));
    EXPECT_EQ(Take(AlertPort::Vdr), (std::vector<std::string>{alc}));
    EXPECT_EQ(Take(AlertPort::Ins), (std::vector<std::string>{alc, hbt}));
    EXPECT_EQ(manager->TickCountdown(), 28);
}

TEST_F(AlarmManagerTest, ObjectKeysTellPerObjectAlertsApart) {
    Make(0);
    // Both alerts use the same key and type, so only the object keys, differing in their first
    // element, can tell them apart.
    AlertObjectKey k1{}, k2{};
    k1[0] = 1;
    k2[0] = 2;
    manager->RaiseAlert(1538, tagALARM_TYPES::AT_NAV_HAZARD_WARNING, "wreck", &k1, "World");
    manager->RaiseAlert(1538, tagALARM_TYPES::AT_NAV_HAZARD_WARNING, "again");             // no key: finds the first record
    EXPECT_EQ(manager->Alerts().size(), 1u);
    manager->RaiseAlert(1538, tagALARM_TYPES::AT_NAV_HAZARD_WARNING, "rock", &k2);
    EXPECT_EQ(manager->Alerts().size(), 2u);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_NAV_HAZARD_WARNING)->ExtraText, "World");
    // Only the record with the second object key is rectified. The same call again gives false,
    // because a rectified record that still waits for its acknowledge does not count as found.
    EXPECT_TRUE(manager->RectifyAlert(1538, tagALARM_TYPES::AT_NAV_HAZARD_WARNING, &k2));
    EXPECT_FALSE(manager->RectifyAlert(1538, tagALARM_TYPES::AT_NAV_HAZARD_WARNING, &k2));  // already rectified
}

TEST_F(AlarmManagerTest, ASecondRectifyOfAnAcknowledgedAlertFindsNothing) {
    Make(0);
    // The caution is created acknowledged, so the first rectify removes it and the second has no
    // record to find.
    manager->RaiseAlert(2030, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED, "");
    EXPECT_TRUE(manager->RectifyAlert(2030, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED));
    EXPECT_FALSE(manager->RectifyAlert(2030, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED));
}

TEST_F(AlarmManagerTest, StandbyHoldsTheSafetyContourForTwoSeconds) {
    links.standby = true;
    Make(0);
    manager->RaiseAlert(1257, tagALARM_TYPES::AT_SAFETY_CONTOUR, "");
    // The hold counts from the raise: at 1 second the rectify is refused, at 1 + 1.5 = 2.5 seconds
    // it goes through. The refused call must leave the alert in place, or the second one would
    // find nothing.
    clock.Advance(1);
    EXPECT_FALSE(manager->RectifyAlert(1257, tagALARM_TYPES::AT_SAFETY_CONTOUR));
    clock.Advance(1.5);
    EXPECT_TRUE(manager->RectifyAlert(1257, tagALARM_TYPES::AT_SAFETY_CONTOUR));
}

TEST_F(AlarmManagerTest, ModeSettingsFilterTypesAndModeChangesEmptyTheList) {
    // With both mode settings on, types 1037 and 1038 are filtered out at the raise; with both
    // off, 557 is filtered and 1037 is listed. A filtered raise leaves no record.
    Make(0, true, true);
    manager->RaiseAlert(2037, tagALARM_TYPES::AT_LOST_VDR_SCREENSHOT_LINK, "");
    manager->RaiseAlert(2038, tagALARM_TYPES::AT_LOST_INS_INTEGRITY, "");
    EXPECT_TRUE(manager->Alerts().empty());
    Make(0, false, false);
    manager->RaiseAlert(1557, tagALARM_TYPES::AT_LOST_BAM_CONNECTION, "");
    EXPECT_TRUE(manager->Alerts().empty());
    manager->RaiseAlert(2037, tagALARM_TYPES::AT_LOST_VDR_SCREENSHOT_LINK, "");
    EXPECT_EQ(manager->Alerts().size(), 1u);

    // Mode 3 is handed back but not adopted: the output mode stays 0 and the list keeps its
    // record. Only the accepted change to mode 1 empties the list.
    EXPECT_EQ(manager->SetOutputMode(3), 3);
    EXPECT_EQ(manager->OutputMode(), 0);
    EXPECT_EQ(manager->Alerts().size(), 1u);
    manager->SetOutputMode(1);
    EXPECT_TRUE(manager->Alerts().empty());
}

TEST_F(AlarmManagerTest, SuspensionIgnoresRaiseAndRectify) {
    Make(0);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    manager->SetSuspended(true);
    manager->RaiseAlert(1559, tagALARM_TYPES::AT_LOST_POSITION_2_WARNING, "");
    EXPECT_EQ(manager->Alerts().size(), 1u);
    // The record exists, so false here comes from the suspension and not from a missing alert.
    // Removal by type is refused in the same way.
    EXPECT_FALSE(manager->RectifyAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING));
    EXPECT_FALSE(manager->RemoveAlertsOfType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING));
}

TEST_F(AlarmManagerTest, ConvertTurnsAnEarlyWarningIntoTheChangeCourseAlarm) {
    // Has to be set before Make(1); the ALR that withdraws the old alert is expected further down.
    settings.alarm_send_remove_alr = true;
    Make(1);
    manager->RaiseAlert(5, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, "");
    DrainAll();
    clock.Advance(1);
    manager->ConvertAlert(5, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, 3, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE, 0, "");
    // The new key is passed as 0, yet the record is found under 1262, the single key of the new
    // type, and no longer depends on the route key 5 it was raised with.
    const TAlarm* a = Find(1262, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Priority, 3);
    EXPECT_EQ(a->Revision, 2);
    EXPECT_EQ(a->Escalation, 1);
    EXPECT_EQ(a->Number, 262);
    EXPECT_EQ(a->Text, "New WP\nChange Course");
    EXPECT_EQ(a->Description, "New WPChange Course");
    EXPECT_EQ(a->StateLetter(), 'V');
    // The sentence closes the old alert: it carries the old number 540 and the raise time 120000,
    // although the clock has moved on by a second.
    EXPECT_EQ(Take(AlertPort::Alarm),
              std::vector<std::string>{Sentence("$EIALR,120000,540,V,A,Change Course early warning")});

    // a kept type with the priority already reached is left alone
    manager->ConvertAlert(1262, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE, 3, tagALARM_TYPES::AT_NONE, 0, "");
    EXPECT_EQ(Find(1262, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE)->Revision, 2);
}

// A raised priority is a reported change (revision and escalation go up): the central alert
// management hears of it, as it hears of a new type, or it would keep the old priority and
// revision until the next repeat.
TEST_F(AlarmManagerTest, ConvertRaisingOnlyThePriorityReportsTheNewRevision) {
    Make(2);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    DrainAll();
    clock.Advance(1);
    // AT_NONE as the new type keeps the type and key, so the priority is all that changes.
    manager->ConvertAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, 3, tagALARM_TYPES::AT_NONE, 0, "");
    const TAlarm* a = Find(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Priority, 3);
    EXPECT_EQ(a->Revision, 2);
    EXPECT_EQ(a->Escalation, 1);
    // The priority field turns from W to A, and the last two counters show revision 2 and
    // escalation 1. The sequence number is 1 because the raise used 0.
    const std::vector<std::string> reported = {
        Sentence("$EIALF,2,1,1,120001.000,B,A,V,SRN,10558,,2,1,Lost Sensor Posi"),
        Sentence("$EIALF,2,2,1,,,,,SRN,10558,,2,1,Lost Sensor Position 1"),
    };
    EXPECT_EQ(Take(AlertPort::Alarm), reported);
}

// A full list gives way with its least urgent record that is not an active unacknowledged
// alarm or warning; it never drops one of those.
TEST_F(AlarmManagerTest, AFullListDropsTheOldestAcknowledgedCautionFirst) {
    Make(2);
    // Sixty active warnings come first and forty cautions after them, each a second apart, which
    // fills the list to exactly 100. The warnings are the oldest records, so the loss of caution
    // 200 shows that urgency is weighed before age.
    for (int i = 0; i < 60; ++i) {
        clock.Advance(1);
        manager->RaiseAlert(10 + i, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    }
    for (int i = 0; i < 40; ++i) {
        clock.Advance(1);
        manager->RaiseAlert(200 + i, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED, "");
    }
    ASSERT_EQ(manager->Alerts().size(), 100u);
    // Drained so that the count at the end covers only the raise of 999, which takes two ALF
    // sentences.
    DrainAll();
    clock.Advance(1);
    manager->RaiseAlert(999, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    EXPECT_EQ(manager->Alerts().size(), 100u);
    EXPECT_NE(Find(999, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING), nullptr);
    EXPECT_EQ(Find(200, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED), nullptr);  // the oldest caution
    EXPECT_NE(Find(201, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED), nullptr);
    for (int i = 0; i < 60; ++i) EXPECT_NE(Find(10 + i, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING), nullptr);
    // the records that stay are still reported
    EXPECT_EQ(Take(AlertPort::Alarm).size(), 2u);
}

TEST_F(AlarmManagerTest, AListOfActiveAlarmsGrowsRatherThanLoseOne) {
    Make(0);
    // All hundred alarms are active and unacknowledged, so none may be dropped and the next raise
    // makes the list 101 long.
    for (int i = 0; i < 100; ++i) manager->RaiseAlert(10 + i, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->RaiseAlert(500, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    EXPECT_EQ(manager->Alerts().size(), 101u);
}

TEST_F(AlarmManagerTest, ARectifiedWarningGivesWayBeforeAnActiveOne) {
    Make(0);
    for (int i = 0; i < 100; ++i) manager->RaiseAlert(10 + i, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    // Key 50 sits in the middle of the list, from i = 40, and all records have the same time. It
    // is still unacknowledged, but being rectified is enough to make it the one that gives way.
    manager->RectifyAlert(50, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING);
    manager->RaiseAlert(500, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    EXPECT_EQ(manager->Alerts().size(), 100u);
    EXPECT_EQ(Find(50, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING), nullptr);
}

TEST_F(AlarmManagerTest, CautionsAreAnnouncedAtOnceAlarmsAfterTheDelay) {
    // Set before Make, as the count of monitor restores below is checked with this setting on.
    settings.vidorra_enabled = true;
    Make(0);
    manager->RaiseAlert(2030, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED, "");
    EXPECT_TRUE(FindType(tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED)->Announced);
    EXPECT_EQ(links.alertOccurred, 1);
    EXPECT_EQ(links.monitorRestores, 1);
    // No tick follows the raise, so the delay has not run and the alarm is listed but not
    // announced.
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    EXPECT_FALSE(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->Announced);
}

}  // namespace
}  // namespace korvan::alerts::test
