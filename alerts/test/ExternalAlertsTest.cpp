/*
 * Feeds hand-built ALF, ALC and ARC input to the alert manager and checks which autopilot alerts
 * it lists, what it relays and what it asks the autopilot for. A test picks a mode with Make,
 * builds input with Alf, looks the result up with Listed and reads the outgoing sentences with
 * Take. Take also empties the port it reads, so a second Take shows only what was queued in
 * between; DrainAll does that for output a test does not care about.
 */
#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

class ExternalAlertsTest : public AlertFixture {
protected:
    // The defaults form a valid one-sentence warning, so a test changes just the field it is
    // about. Spaces are written as underscores on input: "Off_course" becomes "Off course" in the
    // list.
    AlfFields Alf(int32_t identifier, char state, int32_t revision, std::string text = "Off_course",
                  char priority = 'W') {
        AlfFields f;
        f.total = f.number = 1;
        f.category = 'B';
        f.priority = priority;
        f.state = state;
        f.mnemonic = "ANZ";
        f.identifier = identifier;
        f.revision = revision;
        f.text = std::move(text);
        return f;
    }
    // The External check keeps the station's own alerts out of the match. The pointer leads into
    // the manager's list, so look the alert up again after a call that may add, remove or reorder
    // entries.
    const TAlarm* Listed(int32_t identifier) const {
        for (const TAlarm& a : manager->Alerts())
            if (a.External && a.Identifier == identifier) return &a;
        return nullptr;
    }
};

TEST_F(ExternalAlertsTest, AnAutopilotWarningIsListedChangedByRevisionAndEndedByStateN) {
    Make(2);
    manager->HandleAlfSentence(Alf(18063, 'V', 1));
    const TAlarm* a = Listed(18063);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Type, AT_EXTERNAL);
    // Priority letter W becomes 2; an alarm is 3 and a caution 1.
    EXPECT_EQ(a->Priority, 2);
    // The key differs from the identifier 18063, which is why Listed searches by identifier.
    EXPECT_EQ(a->Key, 18000);
    EXPECT_EQ(a->Description, "Off course");
    EXPECT_TRUE(manager->IsBamLinkAlive());
    EXPECT_EQ(links.warningSounds, 1);
    // repeated on the station's own ports in mode 2
    EXPECT_EQ(Take(AlertPort::Vdr),
              std::vector<std::string>{Sentence("$EIALF,1,1,0,120000.000,B,W,V,ANZ,18063,,1,0,Off course")});

    // The revision decides whether an ALF is news: a repeat of revision 1 must cause neither a
    // callback nor a relayed sentence.
    const int callbacksBefore = callbacks;
    manager->HandleAlfSentence(Alf(18063, 'V', 1));  // same revision: nothing
    EXPECT_EQ(callbacks, callbacksBefore);
    EXPECT_TRUE(Take(AlertPort::Vdr).empty());

    manager->HandleAlfSentence(Alf(18063, 'N', 2));
    EXPECT_EQ(Listed(18063), nullptr);
    // The closing relay carries the received revision 2. Its third number went from 0 to 1, so the
    // ignored repeat used up no sequence number.
    EXPECT_EQ(Take(AlertPort::Vdr),
              std::vector<std::string>{Sentence("$EIALF,1,1,1,120000.000,B,W,N,ANZ,18063,,2,0,Off course")});
}

TEST_F(ExternalAlertsTest, TwoSentenceAlfsWaitForTheirMatchingSecondSentence) {
    Make(0);
    AlfFields first = Alf(18063, 'V', 1, "12345678901234567");
    first.total = 2;
    manager->HandleAlfSentence(first);  // 17 characters in a first sentence: refused
    EXPECT_FALSE(manager->IsBamLinkAlive());

    // These are 16 characters, one fewer than the refused text, and mark the longest first
    // sentence this test sees accepted.
    first.text = "Heading_deviatio";
    manager->HandleAlfSentence(first);
    EXPECT_EQ(Listed(18063), nullptr);  // waits
    AlfFields second = first;
    second.number = 2;
    // A second sentence has no category, priority or state of its own, so the listed alert must
    // get them from the waiting first one.
    second.category = second.priority = second.state = 0;
    second.text = "Heading_deviation_limit_exceeded_by_5^B0";
    // A different revision makes this the second half of another alert. It must not complete the
    // waiting sentence, nor discard it, since the right one still completes it afterwards.
    AlfFields stranger = second;
    stranger.revision = 2;
    manager->HandleAlfSentence(stranger);
    EXPECT_EQ(Listed(18063), nullptr);
    manager->HandleAlfSentence(second);
    const TAlarm* a = Listed(18063);
    ASSERT_NE(a, nullptr);
    // The description is the second sentence's text alone, not joined to the 16 characters of the
    // first. The escape ^B0 becomes the degree sign, two bytes in UTF-8.
    EXPECT_EQ(a->Description, "Heading deviation limit exceeded by 5\xC2\xB0");
    EXPECT_EQ(a->Text, "Heading deviation\nlimit exceeded by 5\xC2\xB0");
}

TEST_F(ExternalAlertsTest, MalformedAlfsAreRefused) {
    Make(0);
    // A row differs from an acceptable ALF in one respect, so a refusal can be traced to the rule
    // its legend names.
    struct Bad {
        const char* legend;
        AlfFields f;
    };
    std::vector<Bad> bad;
    AlfFields f = Alf(500, 'V', 1);
    bad.push_back({"standard identifier with a mnemonic", f});
    f = Alf(18063, 'V', 0);
    bad.push_back({"revision 0", f});
    f = Alf(18063, 'X', 1);
    bad.push_back({"unknown state", f});
    f = Alf(18063, 'V', 1);
    f.category = 'D';
    bad.push_back({"unknown category", f});
    f = Alf(18063, 'V', 1);
    f.number = 2;
    bad.push_back({"number above total", f});
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.legend);
        manager->HandleAlfSentence(b.f);
        // One manager serves all rows and nothing resets the link flag, so a row wrongly accepted
        // also makes the rows after it fail; the first trace reported is the one to look at.
        EXPECT_FALSE(manager->IsBamLinkAlive());
        EXPECT_TRUE(manager->Alerts().empty());
    }
    manager->HandleAlfSentence(Alf(20001, 'V', 1));  // another identifier: only the link
    EXPECT_TRUE(manager->IsBamLinkAlive());
    EXPECT_TRUE(manager->Alerts().empty());
}

TEST_F(ExternalAlertsTest, BackupRequestOfTheAutopilotIsNotListed) {
    Make(0);
    manager->HandleAlfSentence(Alf(20084, 'V', 1, "BNWAS", 'A'));
    EXPECT_TRUE(manager->IsAutopilotBackupRequested());
    // The request shows up as an entry of the back-up navigator type, not as an external alert
    // with identifier 20084.
    EXPECT_TRUE(manager->Alerts().size() == 1u && manager->Alerts()[0].Type == tagALARM_TYPES::AT_BACKUP_NAVIGATOR);
    manager->HandleAlfSentence(Alf(20084, 'N', 2, "BNWAS", 'A'));
    EXPECT_FALSE(manager->IsAutopilotBackupRequested());
}

TEST_F(ExternalAlertsTest, AStationEscalatedAutopilotWarningStaysAnAlarmWithItsRelayRevision) {
    Make(2);
    manager->HandleAlfSentence(Alf(18067, 'V', 1));  // type 2: escalated by this station
    ASSERT_EQ(Listed(18067)->Type, AT_EXTERNAL_AUTOPILOT);
    // The extra half second puts the thirtieth tick at 30.5 seconds, clear of the exact 30-second
    // limit.
    clock.Advance(0.5);
    TickFor(30);
    const TAlarm* a = Listed(18067);
    ASSERT_EQ(a->Priority, 3);
    EXPECT_TRUE(a->RelayEscalated);
    EXPECT_EQ(a->RelayEscalation, 1);
    const int32_t relayRevision = a->RelayRevision;
    EXPECT_GE(relayRevision, 1);

    manager->HandleAlfSentence(Alf(18067, 'V', 2));  // the autopilot still says warning
    a = Listed(18067);
    EXPECT_EQ(a->Priority, 3);
    // The sent revision is the received one plus the station's own count: with one relayed
    // escalation, 2 + 1 gives 3. The sum keeps rising although the autopilot knows nothing of the
    // escalation.
    EXPECT_EQ(a->Revision, 2 + relayRevision);
    EXPECT_EQ(a->ReceivedRevision, 2);
}

// Each autopilot alert that this station escalates counts its own relayed revisions: the ALF of
// another alert received in between does not set them back.
TEST_F(ExternalAlertsTest, EscalatedAutopilotAlertsKeepTheirOwnRelayedRevisions) {
    Make(2);
    manager->HandleAlfSentence(Alf(18067, 'V', 1));
    clock.Advance(0.5);
    TickFor(30);
    ASSERT_EQ(Listed(18067)->Priority, 3);
    const int32_t relayRevision = Listed(18067)->RelayRevision;
    const int32_t revision = Listed(18067)->Revision;
    ASSERT_GE(relayRevision, 1);
    manager->HandleAlfSentence(Alf(18072, 'V', 1));  // a new alert, relayed counters 0
    manager->HandleAlfSentence(Alf(18067, 'V', 1));  // the autopilot still says warning: the link lives
    TickFor(31);  // unacknowledged: the back-up navigator is called, a new relayed revision
    const TAlarm* a = Listed(18067);
    ASSERT_TRUE(a->BackupRaised);
    // If the first count was 1, this expects 2. A counter set back to 0 by the ALF of 18072 would
    // arrive at 1 and fail here.
    EXPECT_EQ(a->RelayRevision, relayRevision + 1);
    EXPECT_GT(a->Revision, revision);
}

TEST_F(ExternalAlertsTest, AnAlcListReconcilesTheAutopilotAlerts) {
    settings.alarm_send_remove_alr = false;
    Make(2);
    manager->HandleAlfSentence(Alf(18063, 'V', 3));
    manager->HandleAlfSentence(Alf(18064, 'V', 1));
    // Drops the relays of the two ALFs, so that the counts below cover the output of the ALC
    // alone.
    DrainAll();
    // 18063 listed with a newer revision, 18064 missing, 18070 unknown here
    manager->HandleAlcSentence("$AGALC 01 01 05 2 ANZ 18063 0 4 ANZ 18070 0 1");
    EXPECT_NE(Listed(18063), nullptr);
    EXPECT_EQ(Listed(18064), nullptr);
    const auto autopilot = Take(AlertPort::Autopilot);
    ASSERT_EQ(autopilot.size(), 2u);
    // The list holds revision 4 of 18063 against the stored 3, so the entry stays and its current
    // data is requested with command Q. The unknown 18070 is requested the same way.
    EXPECT_NE(autopilot[0].find(",ANZ,18063,,Q,C*"), std::string::npos);
    EXPECT_NE(autopilot[1].find(",ANZ,18070,,Q,C*"), std::string::npos);
    const auto vdr = Take(AlertPort::Vdr);
    ASSERT_EQ(vdr.size(), 1u);
    // The station closes the missing alert itself, with state N and the revision raised from 1 to
    // 2.
    EXPECT_NE(vdr[0].find(",B,W,N,ANZ,18064,,2,0,"), std::string::npos);
}

TEST_F(ExternalAlertsTest, AnAlcListWithALostSentenceIsNotReconciled) {
    Make(0);
    manager->HandleAlfSentence(Alf(18064, 'V', 1));
    // Sentences 1 and 3 of 3 arrive, 2 does not. As 18064 could have been in the lost one, its
    // absence from the others proves nothing and it must stay.
    manager->HandleAlcSentence("$AGALC 03 01 07 1 ANZ 18063 0 1");
    manager->HandleAlcSentence("$AGALC 03 03 07 0");
    EXPECT_NE(Listed(18064), nullptr);
    manager->HandleAlcSentence("$AGALC 01 01 08 0");  // a complete empty list
    EXPECT_EQ(Listed(18064), nullptr);
}

TEST_F(ExternalAlertsTest, ArcIsRelayedOnlyForTheLastForwardedCommand) {
    Make(2);
    manager->HandleAlfSentence(Alf(18063, 'V', 1));
    DrainAll();
    EXPECT_FALSE(manager->HandleAlertCommand("ANZ", 18063, 0, 'S', false));
    EXPECT_EQ(Take(AlertPort::Autopilot),
              std::vector<std::string>{Sentence("$EIACN,120000.000,ANZ,18063,,S,C")});
    // The forwarded command was S, so an answer about A belongs to no pending command and is not
    // passed on.
    manager->HandleArcSentence("120001.00", "ANZ", 18063, 0, 'A');
    EXPECT_TRUE(Take(AlertPort::Alarm).empty());
    manager->HandleArcSentence("120001.00", "ANZ", 18063, 0, 'S');
    // The relayed ARC carries the station's own time 120000.000, not the 120001.00 received.
    EXPECT_EQ(Take(AlertPort::Alarm), std::vector<std::string>{Sentence("$EIARC,120000.000,ANZ,18063,,S")});
    EXPECT_EQ(Take(AlertPort::Ins).size(), 1u);
}

TEST_F(ExternalAlertsTest, AFullListStillTakesAutopilotAlerts) {
    Make(0);
    // The distinct keys 10 to 109 give 100 separate entries of one type; the autopilot alert then
    // comes in as number 101.
    for (int i = 0; i < 100; ++i) manager->RaiseAlert(10 + i, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->HandleAlfSentence(Alf(18063, 'V', 1));
    EXPECT_EQ(manager->Alerts().size(), 101u);
    EXPECT_NE(Listed(18063), nullptr);
}

}  // namespace
}  // namespace korvan::alerts::test
