/*
 * Checks how alerts are acknowledged and silenced: singly, by number, all at once, and on behalf
 * of other equipment. Each case builds a manager with Make, raises alerts under a key and a type,
 * and reads the result from the records' state letters and revisions or from the counters and
 * targets in the links stub. Time moves only through the test clock and TickFor, so a case that
 * needs an announced alert has to tick first.
 */
#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

class AcknowledgeTest : public AlertFixture {
protected:
    // An alert of the supervised autopilot, listed through its ALF.
    void ListAutopilotAlert(char category = 'B', int32_t identifier = 18063, char priority = 'W') {
        AlfFields f;
        // Total and number both 1 make this a complete one-sentence ALF, so the alert is listed at
        // once. The mnemonic and identifier set below are what a forwarded acknowledge has to name
        // again.
        f.total = f.number = 1;
        f.category = category;
        f.priority = priority;
        f.state = 'V';
        f.mnemonic = "ANZ";
        f.identifier = identifier;
        f.revision = 1;
        f.text = "Off_course";
        manager->HandleAlfSentence(f);
    }
};

// Before the ticks the alarm is not yet announced and the call leaves it at 'V'; after TickFor(4)
// the same call turns it to 'A'.
TEST_F(AcknowledgeTest, FirstAlertWaitsForTheAnnouncement) {
    Make(0);
    manager->AcknowledgeFirstAlert();  // empty list
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->AcknowledgeFirstAlert();
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'V');
    TickFor(4);
    manager->AcknowledgeFirstAlert();
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'A');

    // an acknowledged head stops the walk
    manager->RaiseAlert(1264, tagALARM_TYPES::AT_LOST_POSITION_2, "");
    TickFor(4);
    manager->RaiseAlert(2030, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED, "");
    EXPECT_TRUE(manager->Alerts().front().Type == tagALARM_TYPES::AT_LOST_POSITION_2);
    manager->AcknowledgeFirstAlert();
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->StateLetter(), 'A');
    // The revision would rise if the head were acknowledged again, so an unchanged value shows
    // that the second call did nothing.
    const int32_t revision = FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->Revision;
    manager->AcknowledgeFirstAlert();
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->Revision, revision);
}

TEST_F(AcknowledgeTest, AcknowledgeAllShownStopsAtTheLastListFill) {
    Make(0);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    TickFor(4);
    std::vector<TAlarm> shown;
    manager->CopyAnnouncedAlerts(shown);
    ASSERT_EQ(shown.size(), 1u);
    // The second alarm must be later than the list fill by CopyAnnouncedAlerts, because that
    // moment is the limit when AcknowledgeAllShown gets no argument. Passing the current time
    // moves the limit past the second alarm, which is then acknowledged without having been
    // ticked.
    clock.Advance(1);
    manager->RaiseAlert(1264, tagALARM_TYPES::AT_LOST_POSITION_2, "");
    manager->AcknowledgeAllShown();
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'A');
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->StateLetter(), 'V');
    manager->AcknowledgeAllShown(clock.NowWithOffset());
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->StateLetter(), 'A');
}

TEST_F(AcknowledgeTest, NumbersSilenceOnlyAlarms) {
    Make(0);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    // Lookups by number take the alert number, here the type code, and return the record's key:
    // 263 gives 1263. The warning 558 cannot be silenced, hence -1, but it can be acknowledged. A
    // second acknowledge by number finds nothing left to do and gives -1.
    EXPECT_EQ(manager->SilenceAlarm(558), -1);
    EXPECT_EQ(manager->SilenceAlarm(263), 1263);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'S');
    EXPECT_EQ(manager->AcknowledgeByNumber(558), 1558);
    EXPECT_EQ(manager->AcknowledgeByNumber(558), -1);

    // Two route-point alarms of one number: each silence is reported on its own.
    manager->RaiseAlert(1, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT, "Critical point at WP 1");
    manager->RaiseAlert(2, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT, "Critical point at WP 2");
    // Counted from here, because the raises before have already made callbacks of their own.
    const int reports = callbacks;
    EXPECT_NE(manager->SilenceAlarm(260), -1);
    EXPECT_EQ(callbacks, reports + 2);
    for (int32_t key : {1, 2}) EXPECT_EQ(Find(key, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT)->StateLetter(), 'S') << key;

    manager->RaiseAlert(1264, tagALARM_TYPES::AT_LOST_POSITION_2, "");
    manager->SilenceAllAlarms();
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->StateLetter(), 'S');
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->SilenceCount, 1);
    // The silence lasts 30 seconds from the current clock time; the tolerance only absorbs
    // floating point rounding.
    EXPECT_NEAR(FindType(tagALARM_TYPES::AT_LOST_POSITION_2)->SilenceHold, clock.NowWithOffset() + 30 * kSecond, 1e-9);
}

TEST_F(AcknowledgeTest, AlertsOfOtherEquipmentAreForwardedWhileTheLinkLives) {
    Make(2);
    ListAutopilotAlert();
    ASSERT_TRUE(manager->IsBamLinkAlive());
    TickFor(4);
    // Empties the ports, so that the Take below sees only what the acknowledge sends. Its time
    // field 120004.000 is the noon start plus the four seconds ticked.
    DrainAll();
    const TAlarm before = *FindType(tagALARM_TYPES::AT_EXTERNAL);
    manager->AcknowledgeFirstAlert();
    EXPECT_EQ(Take(AlertPort::Autopilot),
              std::vector<std::string>{Sentence("$EIACN,120004.000,ANZ,18063,,A,C")});
    // While the link lives the request only goes out as an ACN with command A; the local record
    // keeps its revision and stays unacknowledged. With the link down the record is acknowledged
    // here and nothing is sent.
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_EXTERNAL)->Revision, before.Revision);
    EXPECT_FALSE(FindType(tagALARM_TYPES::AT_EXTERNAL)->Acknowledged);

    manager->SetBamLinkAlive(false);
    manager->AcknowledgeFirstAlert();
    EXPECT_TRUE(FindType(tagALARM_TYPES::AT_EXTERNAL)->Acknowledged);
    EXPECT_TRUE(Take(AlertPort::Autopilot).empty());
}

TEST_F(AcknowledgeTest, LostAisSensorAcknowledgePurgesLostAisTargetsOnly) {
    Make(0);
    // The target number equals the alert's type code, and 3534 is also the form of a key for
    // target 534, as 3012 is for target 12 in the next case. The target must stay unfreed, which
    // shows that the sensor alert is not taken for a target's own.
    links.targets[534] = Target{2, 'L'};
    manager->RaiseAlert(3534, tagALARM_TYPES::AT_LOST_AIS_SENSOR, "");
    manager->AcknowledgeAlert(3534, tagALARM_TYPES::AT_LOST_AIS_SENSOR);
    EXPECT_EQ(links.lostAisPurges, 1);
    EXPECT_FALSE(links.targets[534].freed);
}

TEST_F(AcknowledgeTest, LostAtonAcknowledgeRectifiesTheTargetsAlertsAndFreesALostSlot) {
    Make(0);
    // Key 3012 belongs to target 12. Two alerts of different types share that key, so
    // acknowledging one has to reach the other through the target.
    links.targets[12] = Target{1, 'L'};
    manager->RaiseAlert(3012, tagALARM_TYPES::AT_LOST_AIS_ATON, "Lost AIS AtoN: x");
    manager->RaiseAlert(3012, tagALARM_TYPES::AT_LOST_AIS_LOCATING_DEVICE, "Lost AIS locating device: x");
    manager->AcknowledgeAlert(3012, tagALARM_TYPES::AT_LOST_AIS_ATON);
    EXPECT_EQ(links.targets[12].lostState, 5);
    EXPECT_TRUE(links.targets[12].freed);
    // 570 ends on its acknowledge; 571 of the same target is rectified and waits for its own
    ASSERT_EQ(manager->Alerts().size(), 1u);
    EXPECT_EQ(manager->Alerts().front().Type, tagALARM_TYPES::AT_LOST_AIS_LOCATING_DEVICE);
    EXPECT_EQ(manager->Alerts().front().StateLetter(), 'U');
}

TEST_F(AcknowledgeTest, CriticalRoutePointAcknowledgeMarksTheRoutePoint) {
    Make(0);
    manager->RaiseAlert(5, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT, "");
    manager->AcknowledgeAlert(5, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT);
    // The count shows that the route side was told once, besides the record leaving the list.
    EXPECT_EQ(links.criticalPointAcks, 1);
    EXPECT_TRUE(manager->Alerts().empty());  // 260 ends on acknowledge
}

}  // namespace
}  // namespace korvan::alerts::test
