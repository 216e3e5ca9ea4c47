/*
 * Checks what the manager does as time passes: announcing, repeating and escalating alerts,
 * calling the back-up navigator and sending the periodic lists and heartbeat. TickFor moves the
 * clock one second per tick, while a direct AlertTick runs a tick at the present time. Many tests
 * stop one tick short of a limit, check that nothing has happened, then make the last tick. The
 * final part tests the sort order of alerts without a manager.
 */
#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

class TickTest : public AlertFixture {};

TEST_F(TickTest, WarningsAreAnnouncedAfterTheDelayWithSoundUnlessAnAlarmIsPending) {
    Make(0);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    // The warning is announced on the fourth tick, so three are still too few.
    TickFor(3);
    EXPECT_FALSE(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->Announced);
    TickFor(1);
    EXPECT_TRUE(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->Announced);
    EXPECT_EQ(links.warningSounds, 1);

    Make(0);
    // The counter belongs to the fixture and outlives Make, so the sound of the first half has to
    // be cleared.
    links.warningSounds = 0;
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->RaiseAlert(1559, tagALARM_TYPES::AT_LOST_POSITION_2_WARNING, "");
    TickFor(4);
    EXPECT_TRUE(FindType(tagALARM_TYPES::AT_LOST_POSITION_2_WARNING)->Announced);
    // The warning is marked as sounded although no sound was played: the pending alarm takes
    // precedence, and the warning is not left waiting for its own sound.
    EXPECT_TRUE(FindType(tagALARM_TYPES::AT_LOST_POSITION_2_WARNING)->WarningSounded);
    EXPECT_EQ(links.warningSounds, 0);
}

TEST_F(TickTest, UnacknowledgedWarningsRepeatAtTheConfiguredPeriod) {
    for (bool shortPeriod : {true, false}) {
        SCOPED_TRACE(shortPeriod);
        settings.warning_repeat_60s = shortPeriod;
        Make(2);
        manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
        clock.Advance(0.5);  // keeps the ticks half a second off the exact period
        // The two settings give a period of 60 or 288 seconds.
        const int period = shortPeriod ? 60 : 288;
        TickFor(period - 1);
        EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->Escalation, 0);
        DrainAll();
        TickFor(1);
        EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->Escalation, 1);
        // A repeat counts as a change: the revision goes from 1 to 2 and the escalation from 0 to
        // 1, the "2,1" in the sentence below.
        EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->Revision, 2);
        const auto alarmPort = Take(AlertPort::Alarm);
        ASSERT_FALSE(alarmPort.empty());
        EXPECT_NE(alarmPort[0].find(",B,W,V,SRN,10558,,2,1,"), std::string::npos);
        // The next period runs from the repeat, so another full one passes before the escalation
        // reaches 2.
        TickFor(period);
        EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->Escalation, 2);
    }
}

TEST_F(TickTest, ASilenceEndsAfterThirtySecondsWithANewRevision) {
    Make(2);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    TickFor(5);
    // The silence is asked for by the type's number 263, not by the key 1263 under which the alarm
    // was raised.
    manager->SilenceAlarm(263);
    clock.Advance(0.5);
    // A copy, not a pointer: the ticks below change the entry itself, and the comparison needs the
    // values from before.
    const TAlarm silenced = *FindType(tagALARM_TYPES::AT_LOST_POSITION_1);
    TickFor(29);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'S');
    DrainAll();
    TickFor(1);
    const TAlarm* a = FindType(tagALARM_TYPES::AT_LOST_POSITION_1);
    EXPECT_EQ(a->StateLetter(), 'V');
    EXPECT_EQ(a->Revision, silenced.Revision + 1);
    // The revision rises but the change time stays. As that time takes part in the sort order, the
    // end of a silence does not move the alarm ahead of others.
    EXPECT_EQ(a->Changed, silenced.Changed);
    EXPECT_EQ(Take(AlertPort::Vdr).size(), 2u);
}

TEST_F(TickTest, EscalatingWarningsBecomeAlarms) {
    Make(0);
    manager->RaiseAlert(1560, tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED, "");  // autopilot type 0: escalates in place
    clock.Advance(0.5);
    TickFor(29);
    // At 29.5 seconds it is still a warning; the next tick, at 30.5, makes it an alarm.
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED)->Priority, 2);
    TickFor(1);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED)->Priority, 3);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED)->Escalation, 1);
}

TEST_F(TickTest, AnchorWatchWarningIsReplacedOrEscalatedByTheModeSetting) {
    Make(0, false, false);
    manager->RaiseAlert(1551, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING, "Anchor watch");
    clock.Advance(0.5);
    // The anchor watch has 120 seconds, so 119 ticks must leave the warning in place.
    TickFor(119);
    EXPECT_NE(FindType(tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING), nullptr);
    TickFor(1);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING), nullptr);
    ASSERT_NE(Find(1283, tagALARM_TYPES::AT_ANCHOR_WATCH_ALARM), nullptr);
    // The alarm that replaces the warning takes over its description, so the operator sees the
    // same cause.
    EXPECT_EQ(Find(1283, tagALARM_TYPES::AT_ANCHOR_WATCH_ALARM)->Description, "Anchor watch");

    // In place also with a track-controlling autopilot: only the track-control warnings have an
    // alarm to be replaced by, so the anchor watch is never ended unanswered.
    for (const int32_t autopilot : {0, 4}) {
        SCOPED_TRACE(autopilot);
        settings.tc_ap_type = autopilot;
        Make(0, true, true);
        manager->RaiseAlert(1551, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING, "Anchor watch");
        // No half second is added here, so one tick more than 120 makes sure the limit is passed.
        TickFor(121);
        ASSERT_NE(FindType(tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING), nullptr);
        // In this mode the entry keeps its type and key and only its priority rises from 2 to 3.
        EXPECT_EQ(FindType(tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING)->Priority, 3);
        EXPECT_TRUE(FindType(tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING)->Active);
    }
}

TEST_F(TickTest, TrackControlWarningsAreReplacedByTheirAlarms) {
    settings.tc_ap_type = 4;
    Make(2, false, false);
    manager->RaiseAlert(1540, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, "");
    manager->RaiseAlert(1567, tagALARM_TYPES::AT_APPROACHING_FINAL_WP, "");
    TickFor(31);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY), nullptr);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_APPROACHING_FINAL_WP), nullptr);
    // With autopilot type 4 the warnings do not rise in place: 1540 gives way to alarm 1286 and
    // 1567 to 1289, each under a new key.
    ASSERT_NE(Find(1286, tagALARM_TYPES::AT_WOP_MINUTES_ALARM), nullptr);
    ASSERT_NE(Find(1289, tagALARM_TYPES::AT_TRACK_END_ALARM), nullptr);
    EXPECT_EQ(Find(1286, tagALARM_TYPES::AT_WOP_MINUTES_ALARM)->Text, "WOP IN 3\nMINUTES OR LESS");
}

TEST_F(TickTest, AnUnansweredAlarmCallsTheBackupNavigatorUntilAcknowledged) {
    Make(0);
    manager->RaiseAlert(1276, tagALARM_TYPES::AT_LOST_WATER_SPEED, "");
    clock.Advance(0.5);
    TickFor(29);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_BACKUP_NAVIGATOR), nullptr);
    TickFor(1);
    ASSERT_NE(Find(1561, tagALARM_TYPES::AT_BACKUP_NAVIGATOR), nullptr);
    EXPECT_TRUE(manager->IsBackupAlarmRaised());
    EXPECT_TRUE(FindType(tagALARM_TYPES::AT_LOST_WATER_SPEED)->BackupRaised);
    // Calling the back-up navigator also counts as an escalation of the alarm that went
    // unanswered.
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_WATER_SPEED)->Escalation, 1);
    EXPECT_GE(links.bnwasDue, 1);
    EXPECT_TRUE(manager->TakeBackupAlarmState());
    EXPECT_TRUE(manager->GetReportedBackupAlarmState());

    // Answering the original alarm ends the call. The back-up alert itself was not acknowledged,
    // so it goes to U and remains listed.
    manager->AcknowledgeAlert(1276, tagALARM_TYPES::AT_LOST_WATER_SPEED);
    EXPECT_FALSE(manager->IsBackupAlarmRaised());
    EXPECT_EQ(Find(1561, tagALARM_TYPES::AT_BACKUP_NAVIGATOR)->StateLetter(), 'U');
}

TEST_F(TickTest, LegacyModeSendsTheAlrListAfterEveryChange) {
    Make(1);
    // The first tick sends a list even with no alerts, so the receiver learns that there are none.
    manager->AlertTick();
    EXPECT_EQ(Take(AlertPort::Alarm), std::vector<std::string>{Sentence("$EIALR,,,V,V,")});
    EXPECT_EQ(manager->TickCountdown(), 55);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");  // warnings are not listed by default
    manager->AlertTick();
    EXPECT_EQ(Take(AlertPort::Alarm),
              std::vector<std::string>{Sentence("$EIALR,120000,263,A,V,Lost Sensor Position 1")});
    TickFor(5);  // the announcement is a change: the list goes out again
    EXPECT_EQ(Take(AlertPort::Alarm).size(), 1u);
    // Without a further change 54 ticks stay silent; the next one sends the list again on the
    // countdown.
    TickFor(54);
    EXPECT_TRUE(Take(AlertPort::Alarm).empty());
    TickFor(1);
    EXPECT_EQ(Take(AlertPort::Alarm).size(), 1u);
}

TEST_F(TickTest, BridgeAlertModeSendsAlcAndHeartbeatEvery28Ticks) {
    Make(2);
    manager->AlertTick();
    EXPECT_EQ(Take(AlertPort::Ins),
              (std::vector<std::string>{Sentence("$EIALC,01,01,00,0"), Sentence("$EIHBT,28.0,A,0")}));
    // The first tick sent both sentences, so 27 more are quiet and the 28th sends the next pair.
    TickFor(27);
    EXPECT_TRUE(Take(AlertPort::Ins).empty());
    manager->SetSuspended(true);
    TickFor(1);
    // Suspending changes the heartbeat's status from A to V, while the counters of both sentences
    // go on from 0 to 1.
    EXPECT_EQ(Take(AlertPort::Ins),
              (std::vector<std::string>{Sentence("$EIALC,01,01,01,0"), Sentence("$EIHBT,28.0,V,1")}));
}

TEST_F(TickTest, ForwardedCommandsAreDroppedWhileTheAutopilotLinkIsDown) {
    Make(2);
    manager->QueueAutopilotPortSentence("$EIACN,,ANZ,18063,,A,C*00\r\n", false);
    manager->AlertTick();
    // The sentence is thrown away, not held back: were it kept, the check after the link returns
    // would find two.
    EXPECT_TRUE(Take(AlertPort::Autopilot).empty());
    manager->SetBamLinkAlive(true);
    manager->QueueAutopilotPortSentence("$EIACN,,ANZ,18063,,A,C*00\r\n", false);
    manager->AlertTick();
    EXPECT_EQ(links.signals[AlertPort::Autopilot], 1);
    EXPECT_EQ(Take(AlertPort::Autopilot).size(), 1u);
}

TEST_F(TickTest, TheMonitorIndicationFollowsUnacknowledgedAlarms) {
    Make(0);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    EXPECT_EQ(links.monitorCommands, std::vector<int32_t>{37});
    manager->AcknowledgeAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1);
    // Commands 37 and 38 follow directly from the raise and the acknowledge, with no tick in
    // between.
    EXPECT_EQ(links.monitorCommands, (std::vector<int32_t>{37, 38}));
}

// In a row the x alert has to sort before the y alert.
struct OrderRow {
    const char* legend;
    int32_t xPriority;
    char xState;
    int32_t yPriority;
    char yState;
};

// Turns a state letter into the flags it stands for. V, S, A and O are active; U and N are not,
// and N differs from U by being acknowledged. The shared start time makes the change times equal,
// so that priority and state decide.
TAlarm WithState(int32_t priority, char state) {
    TAlarm a = TAlarm::Fresh(kNoon, 0);
    a.Priority = priority;
    a.Active = state == 'V' || state == 'S' || state == 'A' || state == 'O';
    a.Acknowledged = state == 'A' || state == 'N';
    a.Silenced = state == 'S';
    a.Transferred = state == 'O';
    return a;
}

TEST(AlertOrder, MostUrgentFirst) {
    const OrderRow rows[] = {
        {"anything before normal", 1, 'A', 3, 'N'},
        {"warning before caution", 2, 'A', 1, 'V'},
        {"unacknowledged warning before acknowledged alarm", 2, 'V', 3, 'A'},
        {"silenced before rectified", 2, 'S', 3, 'U'},
        {"rectified caution before acknowledged caution", 1, 'U', 1, 'A'},
        {"alarm before warning", 3, 'V', 2, 'V'},
        {"acknowledged before transferred", 2, 'A', 2, 'O'},
    };
    for (const OrderRow& r : rows) {
        SCOPED_TRACE(r.legend);
        const TAlarm x = WithState(r.xPriority, r.xState), y = WithState(r.yPriority, r.yState);
        EXPECT_TRUE(AlertPrecedes(x, y));
        // The reverse must be false as well: a sort needs a strict order, and a comparison true
        // both ways would break it.
        EXPECT_FALSE(AlertPrecedes(y, x));
    }
    TAlarm older = WithState(2, 'V'), newer = older;
    newer.Changed += kSecond;
    // With equal priority and state, the later change comes first.
    EXPECT_TRUE(AlertPrecedes(newer, older));
    TAlarm one = WithState(2, 'V'), two = one;
    one.Instance = 1;
    two.Instance = 2;
    // When the change times are equal too, the larger instance comes first.
    EXPECT_TRUE(AlertPrecedes(two, one));
    one.Identifier = 5;
    two.Identifier = 1;
    EXPECT_TRUE(AlertPrecedes(two, one));  // the smaller identifier before the larger instance
}

}  // namespace
}  // namespace korvan::alerts::test
