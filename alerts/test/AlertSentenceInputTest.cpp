/*
 * Follows a sentence from the decoder's handler table into the alarm manager and checks which
 * serial channel it is accepted from. SetUp configures the alarm port and registers the handlers,
 * Feed looks a handler up and calls it, and the result is read from the manager, the recording
 * links or core::SensorTimeouts. The handlers reach the manager through the global
 * TheAlarmManager, so a test that needs one calls MakeGlobal before feeding anything. Settings,
 * timeouts and that pointer are program-wide, which is why TearDown has to put them back.
 */
#include "alerts/AlertSentenceInput.h"

#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::alerts::test {
namespace {

constexpr int kAlarmChannel = 2;
constexpr int kAutopilotChannel = 5;

class AlertSentenceInputTest : public AlertFixture {
protected:
    void SetUp() override {
        // No manager is created here: one test checks what the handlers do while TheAlarmManager
        // has not been set.
        core::SettingsBlock.port_alarm = kAlarmChannel;
        RegisterAlertSentenceHandlers([] { return kAutopilotChannel; });
    }
    void TearDown() override {
        UnregisterAlertSentenceHandlers();
        // The global only borrows the manager that the fixture owns. The fixture's members die
        // after TearDown, so a pointer left set would dangle into the next test.
        TheAlarmManager = nullptr;
        korvan::test::ResetProgramState();
    }
    void MakeGlobal(int32_t mode, bool legacy2 = true) {
        // One argument feeds both legacy flags of the manager. The global is set afterwards
        // because Make replaces the manager object.
        Make(mode, legacy2, legacy2);
        TheAlarmManager = manager.get();
    }
    // Hands one sentence (without "*hh") to its registered handler, as the decoder does.
    void Feed(int code, int channel, const std::string& raw, const std::string& line = {}) {
        sentences::DecodeContext c;
        c.channel = channel;
        c.raw = raw;
        c.line = line;
        c.sentenceCode = code;
        const sentences::SentenceFields fields(raw);
        sentences::SentenceHandler handler = sentences::SentenceHandlerOf(code);
        // A fatal assertion leaves only Feed, not the calling test. It still keeps a missing
        // handler from being called through a null pointer.
        ASSERT_NE(handler, nullptr);
        handler(c, fields);
    }
};

TEST_F(AlertSentenceInputTest, AnAcnOnTheAlarmPortAcknowledgesAnOwnAlert) {
    MakeGlobal(2, false);
    manager->RaiseAlert(1558, tagALARM_TYPES::AT_LOST_POSITION_1_WARNING, "");
    // The alert raised under key 1558 is addressed as 10558 in an ACN. The same sentence is fed
    // twice, so the channel alone decides between 'V' and 'A'.
    Feed(sentences::kACN, kAutopilotChannel, "$CAACN,,SRN,10558,,A,C");  // wrong port
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'V');
    Feed(sentences::kACN, kAlarmChannel, "$CAACN,,SRN,10558,,A,C");
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1_WARNING)->StateLetter(), 'A');
}

TEST_F(AlertSentenceInputTest, AckWithoutNumberIsTheAlarmSystemsHeartbeat) {
    MakeGlobal(1);
    manager->RaiseAlert(1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    // The slot is preset to -1 so that the 59 written by the empty ACK is plainly a new value.
    core::SensorTimeouts[21] = -1;
    Feed(sentences::kACK, kAlarmChannel, "$AKACK,");
    EXPECT_EQ(core::SensorTimeouts[21], 59);
    Feed(sentences::kACK, kAlarmChannel, "$AKACK,263");
    EXPECT_EQ(FindType(tagALARM_TYPES::AT_LOST_POSITION_1)->StateLetter(), 'A');
}

TEST_F(AlertSentenceInputTest, TheAlarmSystemsHeartbeatIsTakenBeforeTheAlarmManagerExists) {
    core::SettingsBlock.alarm_com_type = 0;
    core::SensorTimeouts[21] = -1;
    Feed(sentences::kACK, kAlarmChannel, "$AKACK,");  // a contact alarm port receives nothing
    EXPECT_EQ(core::SensorTimeouts[21], -1);
    core::SettingsBlock.alarm_com_type = 1;
    Feed(sentences::kACK, kAutopilotChannel, "$AKACK,");
    EXPECT_EQ(core::SensorTimeouts[21], -1);
    Feed(sentences::kACK, kAlarmChannel, "$AKACK,");
    EXPECT_EQ(core::SensorTimeouts[21], 59);
    core::SensorTimeouts[21] = -1;
    Feed(sentences::kACK, kAlarmChannel, "$AKACK,263");  // an acknowledgement waits for no one
    EXPECT_EQ(core::SensorTimeouts[21], -1);
}

TEST_F(AlertSentenceInputTest, AutopilotSentencesAreTakenOnlyFromItsPort) {
    MakeGlobal(0);
    // Slot 23 starts at -1 and must read 35 once the ALF has come in on the autopilot channel.
    core::SensorTimeouts[23] = -1;
    Feed(sentences::kALF, kAlarmChannel, "$APALF,1,1,0,120000.00,B,W,V,ANZ,18063,,1,0,Off course");
    EXPECT_TRUE(manager->Alerts().empty());
    Feed(sentences::kALF, kAutopilotChannel, "$APALF,1,1,0,120000.00,B,W,V,ANZ,18063,,1,0,Off course");
    ASSERT_EQ(manager->Alerts().size(), 1u);
    EXPECT_EQ(manager->Alerts()[0].Description, "Off course");
    EXPECT_EQ(core::SensorTimeouts[23], 35);

    // The last field announces zero entries, so the ANZ alert taken from the ALF is dropped. This
    // is the one call that also passes the line text, with blanks in place of commas.
    Feed(sentences::kALC, kAutopilotChannel, "$APALC,01,01,00,0", "$APALC 01 01 00 0");
    EXPECT_TRUE(manager->Alerts().empty());  // a complete list without it
}

TEST_F(AlertSentenceInputTest, HeartbeatRefreshesItsSupervision) {
    MakeGlobal(2);
    Feed(sentences::kHBT, kAlarmChannel, "$CAHBT,28.0,A,3");
    EXPECT_TRUE(manager->IsHeartbeatAlive());
    // The manager writes this timeout through its links, so it shows up in the recording object
    // and not in core::SensorTimeouts.
    EXPECT_EQ(links.timeouts[20], 38);
}

}  // namespace
}  // namespace korvan::alerts::test
