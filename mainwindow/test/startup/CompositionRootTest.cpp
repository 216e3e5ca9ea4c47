// The program's start-up as it runs: the main window made offscreen, its first tick (start-up,
// managers, settings stage), and what the composition root connected on the way.

#include "mainwindow/root/CompositionRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "alerts/AlarmManager.h"
#include "core/CoreNeeds.h"
#include "core/helpers/AlertDisplay.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/ProgramEntry.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/ais/AisDecoder.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetSentences.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::mainwindow {
namespace {

constexpr tagALARM_TYPES kLostAisSensor = tagALARM_TYPES::AT_LOST_AIS_SENSOR;
constexpr int32_t kLostAisSensorKey = 3534;
constexpr tagALARM_TYPES kLostMonitor = tagALARM_TYPES::AT_LOST_MONITOR;

class CompositionRootTest : public core::test::StartupTest {
protected:
    CompositionRootTest()
    {
        sentences::ResetTargetSentenceState();
        sentences::ResetDecoder();
        sentences::InitTargetTable();
        sentences::TargetInputs = {};
    }
    ~CompositionRootTest() override
    {
        form.reset();
        core::IniGlobals.ais_multiport_input = false;
    }

    // The program's start-up up to the end of its settings stage.
    void StartUp()
    {
        test::EnterAsTheProgram();
        form = std::make_unique<TForm1>();
        // The start-up side of the test: no driver library but those the test gives, no host lookup.
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
        ASSERT_NE(alerts::TheAlarmManager, nullptr);
    }

    void Seconds(int count)
    {
        for (int i = 0; i < count; ++i) form->iTimers1Timer3(nullptr);
    }

    bool AlertActive(int32_t key, tagALARM_TYPES type) const
    {
        for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts())
            if (alert.Key == key && alert.Type == type) return true;
        return false;
    }
    bool AlertOfTypeActive(tagALARM_TYPES type) const
    {
        for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts())
            if (alert.Type == type) return true;
        return false;
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(CompositionRootTest, EveryStageConnectsAllItNeeds)
{
    StartUp();
    EXPECT_TRUE(MissingConnections().empty()) << ::testing::PrintToString(MissingConnections());
}

TEST_F(CompositionRootTest, AMissingNeedIsRecordedByNameUntilItsStageConnectsIt)
{
    RequireConnected("managers", {"sentences: positionUpdated"});
    ASSERT_EQ(MissingConnections(), std::vector<std::string>{"managers: sentences: positionUpdated"});
    StartUp();
    EXPECT_TRUE(MissingConnections().empty()) << ::testing::PrintToString(MissingConnections());
}

TEST_F(CompositionRootTest, LostAisSensorIsRaisedAndItsTargetsExpireOnceAisWasSeen)
{
    StartUp();
    sentences::Arpa_typ& target = sentences::TargetTable[5];
    target.Number = 5;
    target.Kind = 4;
    target.Status = 'T';
    sentences::Arpa_typ& radar = sentences::TargetTable[6];
    radar.Number = 1001;
    radar.Kind = 0;
    radar.Status = 'T';

    core::IniGlobals.ais_multiport_input = true;
    sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"));
    ASSERT_TRUE(sentences::AisDataSeen);
    ASSERT_EQ(core::SensorTimeouts[sentences::kTimeoutAis], 180);

    sentences::SetSensorTimeout(sentences::kTimeoutAis, 2);  // a shorter wait than 180 s
    Seconds(3);
    EXPECT_TRUE(AlertActive(kLostAisSensorKey, kLostAisSensor));
    EXPECT_EQ(sentences::TargetTable[5].Status, 'X');
    EXPECT_EQ(sentences::TargetTable[6].Status, 'T');  // a radar target stays
}

TEST_F(CompositionRootTest, AnOwnShipAisReportAloneArmsTheLostAisSensorAlert)
{
    StartUp();
    // A class B transponder on the AIS port that gives only its own reports (VDO, message 18),
    // which the decoder does not take over into the own-ship values.
    core::SettingsBlock.sensor_port[sentences::kSlotAis - 1] = 1;  // channel 0
    core::SensorIecQueueIndex[sentences::kSlotAis - 1] = -1;
    ASSERT_FALSE(sentences::AisDataSeen);
    sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("!AIVDO,1,1,,A,B" + std::string(27, '0') + ",0"));
    ASSERT_EQ(core::SensorTimeouts[sentences::kTimeoutAis], 180);

    sentences::SetSensorTimeout(sentences::kTimeoutAis, 2);  // a shorter wait than 180 s
    Seconds(3);
    EXPECT_TRUE(AlertActive(kLostAisSensorKey, kLostAisSensor));
}

TEST_F(CompositionRootTest, TheDisplayMonitorIsReportedLostWhenItNeverAnswersInFiveMinutes)
{
    core::IniGlobals.monitor_alarm = true;
    StartUp();
    Seconds(1);  // the maximise stage gives the monitor its 300 s
    // 300 s, less the one-second pass of the tick that maximised the window.
    EXPECT_EQ(core::SensorTimeouts[sentences::kTimeoutDisplayMonitor], 299);
    Seconds(297);
    EXPECT_FALSE(AlertOfTypeActive(kLostMonitor));
    Seconds(3);
    EXPECT_TRUE(AlertOfTypeActive(kLostMonitor));
}

TEST_F(CompositionRootTest, TheReadersResultFlagsReachTheProgram)
{
    StartUp();
    sentences::TargetInputs.sensorPositionValid = false;
    // With dead reckoning chosen as the position source a sensor's fix changes nothing.
    core::PrimaryPositionSource = 2;
    sentences::HandleDecoderResult(sentences::kResultPrimaryPosition, false);
    EXPECT_FALSE(sentences::TargetInputs.sensorPositionValid);
    core::PrimaryPositionSource = 0;
    sentences::HandleDecoderResult(sentences::kResultPrimaryPosition, false);
    EXPECT_TRUE(sentences::TargetInputs.sensorPositionValid);  // radar target positions computable
    EXPECT_FALSE(form->TargetsChangedFlag);
    sentences::HandleDecoderResult(sentences::kResultTargetsChanged, false);
    EXPECT_TRUE(form->TargetsChangedFlag);
}

TEST_F(CompositionRootTest, InputOnTheContactAlarmPortAcknowledgesTheAlerts)
{
    StartUp();
    core::SettingsBlock.remote_silence = 0;
    alerts::TheAlarmManager->RaiseAlert(kLostAisSensorKey, kLostAisSensor, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(3600));  // the manager's announce delay, on its clock
    Seconds(1);  // announced
    ASSERT_EQ(core::UnacknowledgedAlertCount, 1);
    sentences::ConnectedSentenceNeeds().alerts->RemoteAcknowledge();  // what the alarm port's reader calls
    for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts()) {
        if (alert.Type == kLostAisSensor) {
            EXPECT_TRUE(alert.Acknowledged);
        }
    }
    EXPECT_EQ(core::UnacknowledgedAlertCount, 0);
}

TEST_F(CompositionRootTest, OneHeartbeatReachesTheInsAndTheAlertManager)
{
    StartUp();
    core::IniGlobals.ins_port = 3;        // channel 2
    core::SettingsBlock.port_alarm = 2;   // the same channel
    sentences::ResetInsIntegrity();
    sentences::DecodeSentences(2, -1, sentences::WithNmeaChecksum("$INHBT,30,A,1"));
    EXPECT_EQ(sentences::InsIntegrity.insHeartbeatCountdown, 40);
    EXPECT_GT(core::SensorTimeouts[sentences::kTimeoutAlertHeartbeat], 0);
    core::IniGlobals.ins_port = 0;
}

TEST_F(CompositionRootTest, ARadarTtdTargetIsStoredOnceThePositionSensorInUseHasAFix)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    block.sensor_port[0] = 13;   // position 1: GGA on network channel 1 (input channel 12)
    block.sensor_id[0] = sentences::kKindGGA;
    block.sensor_port[7] = 14;   // radar 1 targets: TTD and TLB on network channel 2
    block.sensor_id[7] = sentences::kKindTTDTLB;
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    StartUp();

    // Target 7: bearing 90.0, speed 12.0, course 45.0, heading 45.5, tracked, 2.50 NM.
    sentences::test::PayloadWriter record;
    record.Put(0, 2).Put(7, 10).Put(900, 12).Put(120, 12).Put(450, 12).Put(455, 12);
    record.Put(4, 3).Put(0, 1).Put(250, 14).Put(0, 1).Put(0, 1).Put(0, 2).Put(0, 8);
    const std::string ttd = sentences::WithNmeaChecksum("!RATTD,01,01,," + record.Armoured() + ",0");
    const std::string gga = sentences::WithNmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");

    const auto stored = [] {
        for (const sentences::Arpa_typ& target : sentences::TargetTable)
            if (target.Number == 1007 && std::abs(target.Distance - 2.5) < 0.01) return true;
        return false;
    };
    core::NetworkChannelTexts[1].text = ttd;
    form->iTimers1Timer1(nullptr);  // the main loop's input pass, before any fix
    EXPECT_FALSE(stored());
    core::NetworkChannelTexts[0].text = gga;  // the first fix: the sensor starts reporting
    form->iTimers1Timer1(nullptr);
    core::NetworkChannelTexts[0].text = gga;  // a fix of the sensor in use
    core::NetworkChannelTexts[1].text = ttd;
    form->iTimers1Timer1(nullptr);
    EXPECT_TRUE(sentences::TargetInputs.sensorPositionValid);
    EXPECT_TRUE(stored());
}

// The AIS reports that an addressed message was not received: the warning stays on top of the
// windows until the officer closes it.
TEST_F(CompositionRootTest, AFailedAisTransmissionIsReportedInABoxOnTop)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    block.sensor_port[11] = 13;  // the AIS on network channel 1 (input channel 12)
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    StartUp();
    struct Watch {
        Watch() { core::IniGlobals.ais_alarm_watch = true; }
        ~Watch() { core::IniGlobals.ais_alarm_watch = false; }
    } watch;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum("$AIABK,211000500,A,6,1,2");
    form->iTimers1Timer1(nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const vcl::RecordingMessageBoxes::Call& box = boxes.Calls()[0];
    EXPECT_EQ(box.text, "to MMSI 211000500 unsuccessful");
    EXPECT_EQ(box.caption, "Send AIS message");
    EXPECT_NE(box.flags & vcl::MB_ICONWARNING, 0u);
    EXPECT_NE(box.flags & vcl::MB_TASKMODAL, 0u);
    EXPECT_NE(box.flags & vcl::MB_TOPMOST, 0u);
}

std::mutex g_keypadLock;
std::vector<std::string> g_keypadTexts;
int32_t KeypadReady() { return 2; }
void KeypadPut(const char* text)
{
    std::lock_guard lock(g_keypadLock);
    g_keypadTexts.emplace_back(text);
}

TEST_F(CompositionRootTest, AlarmTonesGoToTheKeypad)
{
    loader.libraries["qeld.dll"] = {{"_QELDGetStat", reinterpret_cast<void*>(KeypadReady)},
                                    {"_QELDPutString", reinterpret_cast<void*>(KeypadPut)}};
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    block.sensor_port[27] = 1;  // the keypad's port
    block.alarm_sound_keyboard = 1;
    block.alarm_sound_pc = 0;
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));  // what the start-up loads
    g_keypadTexts.clear();
    StartUp();
    ASSERT_TRUE(core::KeypadPresent);
    sentences::SetMonitorAlertState(true, false);  // what the alert manager reports of a new alarm
    bool toned = false;
    for (int i = 0; i < 200 && !toned; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard lock(g_keypadLock);
        toned = std::find_if(g_keypadTexts.begin(), g_keypadTexts.end(),
                             [](const std::string& t) { return t.starts_with("TA,"); }) != g_keypadTexts.end();
    }
    EXPECT_TRUE(toned);
    form.reset();
    core::DriverEntries.Clear();
}

TEST_F(CompositionRootTest, TargetAlertsReachTheAlertManager)
{
    StartUp();
    constexpr tagALARM_TYPES kLostAton = tagALARM_TYPES::AT_LOST_AIS_ATON;
    sentences::ConnectedTargetLinks().RaiseAlert(3005, kLostAton, "Lost AIS AtoN: BUOY");
    EXPECT_TRUE(AlertActive(3005, kLostAton));
    sentences::ConnectedTargetLinks().RectifyAlert(3005, kLostAton);
}

TEST_F(CompositionRootTest, TheMainWindowsKeysAreReadThroughTheProgramsSettingsRecord)
{
    // The key the main window holds is read at start-up through the program's settings record.
    WriteMainIni("[Setup]\nfuruno_net_own_ip=10.0.0.7\n");
    StartUp();
    EXPECT_EQ(form->FurunoNetOwnIp, "10.0.0.7");
}

TEST_F(CompositionRootTest, TheMainWindowsLiveValuesAreSavedInTheBlock)
{
    StartUp();
    core::SettingsBlock.mmsi = 211234567;  // a configured ship: the block is saved
    form->ConningStatusWord = (form->ConningStatusWord & ~0x3) | 0x2;  // the operator's conning display
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
    core::SettingsBlock_typ saved{};
    ASSERT_EQ(core::LoadSettingsBlock(home().path(), saved), core::BlockLoadResult::Loaded);
    EXPECT_EQ(+saved.conning, 2);  // by value: the block is packed
}

}  // namespace
}  // namespace korvan::mainwindow
