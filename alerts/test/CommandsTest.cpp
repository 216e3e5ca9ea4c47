/*
 * Tests how the manager reacts to commands from other equipment: ACK, ACN and HBT. The calls go
 * straight to the manager, so port checks and sentence decoding play no part. A typical test
 * raises alerts, drains the sentences this queued, issues a command and then checks both the state
 * letter and the answers on the ports. A command that is understood but not allowed is answered
 * with an ARC, while a malformed one gets no answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

class CommandsTest : public AlertFixture {
protected:
    void Acn(const std::string& body) { manager->HandleAcnSentence(body); }
};

TEST_F(CommandsTest, AckAcknowledgesActiveAlarmsAndRemovesRectifiedOnes) {
    settings.alarm_send_remove_alr = true;
    Make(1);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->RaiseAlert(1264, tagALARM_TYPES::AT_LOST_POSITION_2, "");
    // Rectified but not yet acknowledged, the alarm stays listed. The later ACK is what removes
    // it.
    manager->RectifyAlert(1264, tagALARM_TYPES::AT_LOST_POSITION_2);
    DrainAll();
    manager->HandleAckSentence(263);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'A');
    // Acknowledging is a state change and raises the revision from 1 to 2.
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->Revision, 2);
    manager->HandleAckSentence(264);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_2), nullptr);
    // Both ACKs came after DrainAll, yet only the removed alarm appears here, reported one last
    // time as inactive and acknowledged. The ACK for 263 queued nothing on this port.
    EXPECT_EQ(Take(AlertPort::Alarm),
              std::vector<std::string>{Sentence("$EIALR,120000,264,V,A,Lost Sensor Position 2")});

    Make(2);  // ACK only counts in the legacy mode
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->HandleAckSentence(263);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'V');
}

TEST_F(CommandsTest, AckSilencesCategoryAWhenConfigured) {
    settings.alarm_receive_ack_cat_a_silence = true;
    Make(1);
    manager->RaiseAlert(1257, tagALARM_TYPES::AT_SAFETY_CONTOUR, "");  // category A
    manager->RaiseAlert(2, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT, "");     // category A, own number 260
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");  // category B
    manager->HandleAckSentence(257);
    manager->HandleAckSentence(263);
    // The same kind of command ends differently by category: the category A alarm is only
    // silenced, the category B alarm is acknowledged.
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_SAFETY_CONTOUR)->StateLetter(), 'S');
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'A');

    settings.alarm_receive_ack_silence = true;
    Make(1);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    // The number -1 names no alert. With this option on, it silences the active alarm rather than
    // acknowledging it.
    manager->HandleAckSentence(-1);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'S');
}

TEST_F(CommandsTest, AcnAcknowledgeRefusesCategoryAAndAcknowledgesCategoryB) {
    Make(2, false, false);
    manager->RaiseAlert(1257, tagALARM_TYPES::AT_SAFETY_CONTOUR, "");  // alarm, category A
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");  // warning, category B
    DrainAll();
    Acn("$CAACN,120000.00,SRN,10257,,A,C");
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_SAFETY_CONTOUR)->StateLetter(), 'V');
    // The refusal repeats mnemonic, identifier and command of the ACN, and the alert stays in
    // state 'V'. The INS port receives one sentence as well.
    EXPECT_EQ(Take(AlertPort::Alarm), std::vector<std::string>{Sentence("$EIARC,120000.000,SRN,10257,,A")});
    EXPECT_EQ(Take(AlertPort::Ins).size(), 1u);

    Acn("$CAACN,,SRN,10558,,A,C");
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'A');
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->Revision, 2);
    const auto alf = Take(AlertPort::Alarm);
    ASSERT_EQ(alf.size(), 2u);  // the alert's two ALF sentences
    // The empty field after the identifier is the instance, followed by the raised revision 2 and
    // escalation 0.
    EXPECT_NE(alf[0].find(",B,W,A,SRN,10558,,2,0,"), std::string::npos);
}

TEST_F(CommandsTest, MalformedAcnsAreDroppedWithoutAnswer) {
    Make(2, false, false);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    DrainAll();
    // Each row departs from an acceptable ACN such as "$CAACN,,SRN,10558,,A,C". The last two would
    // pass a general number parser such as strtod: "0x10" reads as 16 and "5e1" as 50, both
    // plausible seconds, so the characters themselves have to be checked.
    const char* bad[] = {
        "$CAACN,,,12345,,A,C",      // large identifier without mnemonic
        "$CAACN,,SRN,3001,,A,C",    // small identifier with a mnemonic
        "$CAACN,,SRN,10558,,A,R",   // status not C
        "$CAACN,,SRN,10558,,X,C",   // unknown command
        "$CAACN,246000,SRN,10558,,A,C",  // hour 24
        "$CAACN,,SRN,10558,0,A,C",  // instance 0
        "$CAACN,,SRN,10558,,A",     // a field short
        "$CAACN,,SRNX,10558,,A,C",  // mnemonic of four
        "$CAACN,12000x10,SRN,10558,,A,C",  // seconds written in hexadecimal
        "$CAACN,12005e1,SRN,10558,,A,C",   // seconds with an exponent
    };
    for (const char* s : bad) {
        SCOPED_TRACE(s);
        Acn(s);
        EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'V');
        // An empty queue means that not even an ARC was sent, unlike the refusal of a well-formed
        // command.
        EXPECT_TRUE(Take(AlertPort::Alarm).empty());
    }
}

TEST_F(CommandsTest, AcnForAllAlertsSilencesOrRefusesOneByOne) {
    Make(2, false, false);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    manager->RaiseAlert(2030, tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED, "");
    DrainAll();
    // Identifier 0 addresses all alerts. Of the three raised, the caution is already acknowledged
    // from the start, so only the alarm and the warning are refused.
    Acn("$CAACN,,,0,,A,C");
    const auto refusals = Take(AlertPort::Alarm);
    EXPECT_EQ(refusals.size(), 2u);  // one ARC per unacknowledged alarm or warning
    for (const std::string& s : refusals) EXPECT_EQ(s.rfind("$EIARC,", 0), 0u);

    Acn("$CAACN,,,0,,S,C");
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'S');
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'S');
    // Silencing does not touch the caution, which keeps its 'A'.
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_TARGET_ALERT_DISABLED)->StateLetter(), 'A');
}

TEST_F(CommandsTest, TransferNeedsTheHeartbeatOfTheCentralAlertManagement) {
    Make(2, false, false);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    DrainAll();
    Acn("$CAACN,,SRN,10558,,O,C");
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'V');
    EXPECT_EQ(Take(AlertPort::Alarm).size(), 1u);  // the ARC

    manager->HandleHbtSentence(60.0, 'A', 1);
    EXPECT_TRUE(manager->IsHeartbeatAlive());
    Acn("$CAACN,,SRN,10558,,O,C");
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'O');
    const auto alf = Take(AlertPort::Alarm);
    ASSERT_FALSE(alf.empty());
    // The revision is 2 even though this is the second attempt: the refused transfer did not count
    // as a change.
    EXPECT_NE(alf[0].find(",B,W,O,SRN,10558,,2,0,"), std::string::npos);

    // the transfer lapses when the heartbeat is lost
    manager->SetSensorState(20, 0);
    // Marking slot 20 as lost is not checked by itself; the following tick takes the transfer
    // back, and the warning reads 'V' again.
    TickFor(1);
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'V');
}

TEST_F(CommandsTest, HeartbeatSupervisionFollowsSequenceAndModeSetting) {
    Make(2, true, true);
    manager->HandleHbtSentence(28.0, 'A', 1);
    EXPECT_EQ(links.timeouts[20], 38);
    // Lowering the value by hand makes a refresh visible. With 38 left in place, an ignored
    // heartbeat would look the same as an accepted one.
    links.timeouts[20] = 5;
    manager->HandleHbtSentence(28.0, 'A', 1);  // repeated sequence
    EXPECT_EQ(links.timeouts[20], 5);
    manager->HandleHbtSentence(28.0, 'V', 2);  // status V
    EXPECT_EQ(links.timeouts[20], 5);
    // Sequence 2 is accepted here although the status V sentence already carried it, so a rejected
    // heartbeat does not use up its sequence number.
    manager->HandleHbtSentence(28.0, 'A', 2);
    EXPECT_EQ(links.timeouts[20], 38);
    EXPECT_EQ(manager->GetSensorState(20), 1);
    // An interval beyond what the supervision counts, or not a number at all, is out of range.
    for (const double interval : {1e30, std::numeric_limits<double>::infinity(), std::nan("")}) {
        // Sequence 3 is new and the status is 'A', so the interval alone can cause the rejection.
        // NaN compares false with everything, so a range check must accept what lies inside rather
        // than reject what lies outside.
        manager->HandleHbtSentence(interval, 'A', 3);
        EXPECT_EQ(links.timeouts[20], 38) << interval;
    }

    Make(2, false, false);
    manager->HandleHbtSentence(28.0, 'A', 1);
    // With both legacy flags false, the same 28-second interval gives 110 instead of 38. The links
    // still held 38 from above, so the new manager must have written the slot.
    EXPECT_EQ(links.timeouts[20], 110);
}

TEST_F(CommandsTest, RequestForAllAlertsRepeatsTheNormalStateInTestingMode) {
    settings.TrackControlInstalled = false;
    links.testing = true;
    Make(2, true, true);
    manager->RaiseAlert(1257, tagALARM_TYPES::AT_SAFETY_CONTOUR, "");
    DrainAll();
    Acn("$CAACN,,SRN,10257,,Q,C");  // a single alert: its ALF again
    // The repeated ALF still has revision 1, as a request changes nothing. at(0) throws on an
    // empty result, so a missing answer fails the test instead of reading past the end.
    EXPECT_NE(Take(AlertPort::Vdr).at(0).find(",A,A,V,SRN,10257,,1,0,"), std::string::npos);

    Make(2, false, false);
    manager->RaiseAlert(1257, tagALARM_TYPES::AT_SAFETY_CONTOUR, "");
    DrainAll();
    Acn("$CAACN,,,0,,Q,C");
    const auto vdr = Take(AlertPort::Vdr);
    ASSERT_FALSE(vdr.empty());
    EXPECT_NE(vdr[0].find(",SRN,10257,,"), std::string::npos);  // the listed alert first
    // then every other type of the set in state N, ascending; 257 is not repeated
    std::vector<std::string> normal;
    // Skips second ALF sentences, so a type with a long text is counted once.
    for (const std::string& s : vdr)
        if (s.find(",N,SRN,") != std::string::npos && s.rfind("$EIALF,2,2", 0) != 0) normal.push_back(s);
    ASSERT_EQ(normal.size(), 37u);
    // The first type after the listed alert carries instance 1, while the last one, 11038, has an
    // empty instance field.
    EXPECT_NE(normal[0].find(",SRN,10260,1,1,0,"), std::string::npos);
    EXPECT_NE(normal.back().find(",SRN,11038,,1,0,"), std::string::npos);
    for (const std::string& s : normal) EXPECT_EQ(s.find(",SRN,10257,"), std::string::npos);
}

}  // namespace
}  // namespace korvan::alerts::test
