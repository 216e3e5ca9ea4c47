// The EMRI autopilot in the started program with [Setup] tc_ap_type 4: its $PESSA and $PESSD
// from the autopilot's input reach the program's EMRI link, the accepted reports are published
// to the track-control output with their freshness, a refused $PESSD is not used by the
// decoder either (the autopilot's status time-out is not restarted), and the one-second tick
// counts the freshness down.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "alerts/AlarmManager.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/emri/EmriManager.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/TrackLossFlags.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;

class EmriStartup : public test::StartedWindowTest {
protected:
    void Start(int autopilotType)
    {
        sentences::ResetDecoder();
        core::IniGlobals.EmriInterfaceActive = false;
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.tc_ap_type = uint8_t(autopilotType);
        block.sensor_port[sentences::kSlotAutopilot - 1] = kNetworkChannel1;  // slots count from 1
        block.sensor_id[sentences::kSlotAutopilot - 1] = 0;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        emri = navtools::TheEmriManager();
        ASSERT_NE(emri, nullptr);
    }
    void Feed(const std::string& sentence)
    {
        core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum(sentence) + "\r\n";
        form->iTimers1Timer1(nullptr);
    }
    ~EmriStartup() override
    {
        form.reset();
        core::IniGlobals.EmriInterfaceActive = false;
        sentences::AutopilotModeLetter = '-';
        sentences::TrackHeadingLost = false;
    }

    std::unique_ptr<TForm1> form;
    navtools::EmriManager* emri = nullptr;
};

TEST_F(EmriStartup, AutopilotReportsReachTheTrackControlOutputWhileFresh)
{
    Start(4);
    ASSERT_TRUE(emri->enabled);

    // A refused $PESSD ("A" in letter 2): nothing kept, the status time-out not restarted.
    core::SensorTimeouts[sentences::kTimeoutAutopilotStatus] = -1;
    Feed("$PESSD,10.0,D,0.5,N,3.2,N,,N,A,A,G,I,T,,,");
    EXPECT_EQ(emri->pessdFreshness, -1);
    EXPECT_LT(core::SensorTimeouts[sentences::kTimeoutAutopilotStatus], 0);

    Feed("$PESSD,10.0,D,0.5,N,3.2,N,,N,A,R,G,I,T,,,");
    EXPECT_EQ(emri->pessdFreshness, navtools::kEmriFreshSeconds);
    EXPECT_GT(core::SensorTimeouts[sentences::kTimeoutAutopilotStatus], 0) << "the decoder used the accepted one";
    Feed("$PESSA,,123.4,2.0,,,,,,,");
    EXPECT_EQ(emri->pessaFreshness, navtools::kEmriFreshSeconds);

    const auto published = sentences::CurrentAutopilotState();
    EXPECT_EQ(published->emri.headingFreshness, navtools::kEmriFreshSeconds);
    EXPECT_EQ(published->emri.lastHeading, 123.4);
    EXPECT_EQ(published->emri.statusFreshness, navtools::kEmriFreshSeconds);
    EXPECT_EQ(published->emri.modeLetters, (std::array<char, 5>{'A', 'R', 'G', 'I', 'T'}));

    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(emri->pessaFreshness, navtools::kEmriFreshSeconds - 1);
    EXPECT_EQ(emri->pessdFreshness, navtools::kEmriFreshSeconds - 1);
}

// Both headings lost while the autopilot steers the track: the alert manager stops the track
// steering, and the steering values the output cycle takes say so until a heading returns.
TEST_F(EmriStartup, BothHeadingsLostInTrackModeStopTheTrackSteering)
{
    Start(4);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    sentences::AutopilotModeLetter = 'T';
    for (int slot : {sentences::kTimeoutHeading1, sentences::kTimeoutHeading2}) sentences::SetSensorTimeout(slot, 1);
    form->iTimers1Timer1(nullptr);
    EXPECT_EQ(sentences::CurrentAutopilotState()->TrackControlStop, (std::array<bool, 2>{false, false}));

    form->iTimers1Timer3(nullptr);  // both run out
    form->iTimers1Timer1(nullptr);
    EXPECT_EQ(sentences::CurrentAutopilotState()->TrackControlStop, (std::array<bool, 2>{false, true}));

    sentences::SetSensorTimeout(sentences::kTimeoutHeading2, 5);
    form->iTimers1Timer1(nullptr);
    EXPECT_EQ(sentences::CurrentAutopilotState()->TrackControlStop, (std::array<bool, 2>{false, false}));
}

TEST_F(EmriStartup, OtherAutopilotTypesLeaveTheLinkDisabled)
{
    Start(2);
    EXPECT_FALSE(emri->enabled);
    Feed("$PESSA,,123.4,2.0,,,,,,,");
    EXPECT_EQ(emri->pessaFreshness, -1);
}

}  // namespace
}  // namespace korvan::mainwindow
