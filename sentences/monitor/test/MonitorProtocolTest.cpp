/*
 * Checks the monitor protocol in two groups. The first compares built commands byte by byte, feeds
 * replies to the receiver and reads what reaches pseudo terminal ports, partly with the real
 * worker threads running. The second drives the sound timing without a thread: a hand-moved clock
 * and repeated RunPass calls give exact times, which a fake player records. Expected sound times
 * end in one extra millisecond because RunPass needs an interval to be exceeded, not just reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorFrame.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/test/PtyPorts.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The settings, the protocol state and the two threads are global, so each test starts from set
// values and the destructor stops threads and clears the ports for the next one. Address 0 gives
// id 255, which the expected frames rely on.
class MonitorProtocol : public ::testing::Test {
protected:
    MonitorProtocol() {
        ResetMonitorProtocol();
        core::SettingsBlock.sensor_port[29] = 4;  // slot 30 on COM4 (index 3)
        core::SettingsBlock.Screentype = 1;
        core::SettingsBlock.BackDay = 255;
        core::SettingsBlock.BackDusk = 240;
        core::SettingsBlock.BackNight = 85;
        core::SettingsBlock.Brightness = 128;
        core::IniGlobals.monitor_address = 0;
        core::IniGlobals.monitor_forward_port = 0;
        core::IniGlobals.BackMin = 0;
    }
    ~MonitorProtocol() override {
        StopMonitorThreads();
        core::SettingsBlock.sensor_port[29] = 0;
        core::IniGlobals.monitor_forward_port = 0;
        ResetMonitorProtocol();
    }
};

TEST_F(MonitorProtocol, FramesCarryIdLettersLengthAndCheckBytes) {
    // Header sum: 7 + 255 + 66 + 90 + 90 + 1 = 509, which is 253 in 8 bits, with complement 2. The
    // data does not enter it, so both frames have 0x02 there and differ in the data byte and its
    // check.
    EXPECT_EQ(BuildMonitorFrame(7, 255, "BZZ", Bytes{0xFF}), (Bytes{0x07, 0xFF, 0x42, 0x5A, 0x5A, 0x01, 0x02, 0xFF, 0x00}));
    EXPECT_EQ(BuildMonitorFrame(7, 255, "BZZ", Bytes{0x00}), (Bytes{0x07, 0xFF, 0x42, 0x5A, 0x5A, 0x01, 0x02, 0x00, 0xFF}));
    EXPECT_EQ(BuildMonitorFrame(7, 255, "TYP", {}).size(), 7u);
    for (int address : {0, 300, 255}) EXPECT_EQ(MonitorIdOf(address), 255) << address;
    core::IniGlobals.monitor_address = 7;
    const Bytes frame = MonitorCommandFrame(0);
    EXPECT_EQ(frame[1], 7);
    EXPECT_EQ(frame[6], MonitorCheckByte({frame.data(), 6}));
    // Id 7 in place of 255 lowers the sum by 248, so the complement rises by 248: 2 + 248 = 250.
    EXPECT_EQ(frame[6], uint8_t(0x02 + 248));
}

TEST_F(MonitorProtocol, CommandTable) {
    struct Case { int n; std::string letters; Bytes data; };
    // Each value can be recognised in the table: contrast 82 is 0x52 and appears as '5', '2' in
    // command 13, brightness 128 is 0x80 in command 12, and the inputs 3 and 5 appear in commands
    // 30 and 39.
    core::SettingsBlock.Contrast = 82;
    MonitorControlValues.ownInput = 3;
    MonitorControlValues.sourceInput = 5;
    const Case cases[] = {
        {3, "BRT", {240}},
        {12, "MCC", {0x81, '8', '0'}},
        {13, "MCC", {0x82, 'A', '5', '2'}},
        {19, "MCC", {0x81, '?'}},
        {30, "MCC", {0x98, '3'}},
        {32, "MCC", {0x98, 'A', '2'}},
        {33, "MCC", {0x98, 'B', '2'}},
        {36, "TYP", {}},
        {38, "BRI", {0x00}},
        {39, "MCC", {0x98, '5'}},
        {41, "MCC", {0x98, 0x11}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonitorCommandFrame(c.n), BuildMonitorFrame(7, 255, c.letters, c.data)) << c.n;
    }
    EXPECT_TRUE(MonitorCommandFrame(20).empty());
    EXPECT_TRUE(MonitorCommandFrame(99).empty());
    // An own input set outside one hexadecimal digit sends nothing in dialect 0.
    for (const int input : {-1, 16}) {
        MonitorControlValues.ownInput = input;
        EXPECT_TRUE(MonitorCommandFrame(30).empty()) << input;
    }
    // 15 is the highest input that still fits one digit, and it is sent in lower case.
    MonitorControlValues.ownInput = 15;
    EXPECT_EQ(MonitorCommandFrame(30), BuildMonitorFrame(7, 255, "MCC", Bytes{0x98, 'f'}));
    core::SettingsBlock.Screentype = 2;
    EXPECT_EQ(MonitorCommandFrame(3), BuildMonitorFrame(7, 255, "ECD", Bytes{0x01}));
    EXPECT_TRUE(MonitorCommandFrame(5).empty());
    // Building the command also limits the stored setting: 200 becomes 127, both in the frame and
    // in BackMin.
    core::IniGlobals.BackMin = 200;
    EXPECT_EQ(MonitorCommandFrame(37), BuildMonitorFrame(7, 255, "BRI", Bytes{0x7F}));
    EXPECT_EQ(core::IniGlobals.BackMin, 127);
    EXPECT_TRUE(Monitor.backlightMinimum);
}

TEST_F(MonitorProtocol, DuskBacklightIsFollowedByTheMinimumCommandOnTheLine) {
    PtyPorts ports({3});
    SendMonitorCommand(3);  // no thread: written directly
    EXPECT_EQ(ports.Read(3), AsText(BuildMonitorFrame(7, 255, "BRT", Bytes{240})) +
                                 AsText(BuildMonitorFrame(7, 255, "BRI", Bytes{0x00})));
    EXPECT_EQ(Monitor.backlightValue, 240);
    core::SettingsBlock.Screentype = 2;
    // The exact comparison also shows that no "BRI" frame follows in this dialect.
    SendMonitorCommand(3);
    EXPECT_EQ(ports.Read(3), AsText(BuildMonitorFrame(7, 255, "ECD", Bytes{0x01})));
}

TEST_F(MonitorProtocol, TypReplySetsTheModelAndSkipsAFrameWithABadHeader) {
    PtyPorts ports({3});
    Bytes bad = BuildMonitorFrame(6, 255, "BRT", Bytes{10});
    // One flipped bit makes the header check wrong. The receiver has to pass over the stray 0x55
    // and this frame and still find the valid reply behind them.
    bad[6] ^= 1;
    const Bytes reply = BuildMonitorFrame(6, 255, "TYP", Bytes{'H', 'D', '2', '4', 'T', '2', '1', 'M', 'E', 'C', 'X'});
    Bytes stream = {0x55};
    stream.insert(stream.end(), bad.begin(), bad.end());
    stream.insert(stream.end(), reply.begin(), reply.end());
    // The first read ends after the stray byte and two bytes of the bad frame, so the parser must
    // keep its state between calls.
    ReceiveMonitorData(3, false, stream.data(), 3);  // split across two reads
    ReceiveMonitorData(3, false, stream.data() + 3, int(stream.size() - 3));
    EXPECT_EQ(Monitor.modelText, "HD24T21MECX");
    EXPECT_TRUE(Monitor.hd24);
    // The model reply changes the command set: the same number gave an "MCC" frame in the table
    // test.
    EXPECT_EQ(MonitorCommandFrame(19), BuildMonitorFrame(7, 255, "SWI", {}));
}

TEST_F(MonitorProtocol, ForwardedCommandGoesToTheMonitorAndItsReplyBack) {
    PtyPorts ports({3, 5});
    core::IniGlobals.monitor_forward_port = 6;
    MonitorThreadConfig config;
    // Without a port here QueueFrame would discard the forwarded command.
    config.monitorPort = 3;
    StartMonitorComOutThread(config, {}, nullptr);
    StartMonFwdComOutThread(5);
    const Bytes command = BuildMonitorFrame(7, 255, "BRT", Bytes{99});
    ReceiveMonitorData(5, true, command.data(), int(command.size()));
    EXPECT_EQ(ports.ReadUntil(3, AtLeastBytes(command.size())), AsText(command));
    EXPECT_EQ(Monitor.backlightValue, 99);
    // Goes in ahead of the "BRT" reply and must not be forwarded. Both frames have 9 bytes, so if
    // it were, it would be read first and the comparison would fail.
    const Bytes other = BuildMonitorFrame(6, 255, "MCC", Bytes{1});
    const Bytes reply = BuildMonitorFrame(6, 255, "BRT", Bytes{99});
    ReceiveMonitorData(3, false, other.data(), int(other.size()));
    ReceiveMonitorData(3, false, reply.data(), int(reply.size()));
    EXPECT_EQ(ports.ReadUntil(5, AtLeastBytes(reply.size())), AsText(reply));
    StopMonitorThreads();  // before the ports close
}

// Records what the monitor thread plays.
class FakePlayer : public win::SoundPlayer {
public:
    void Play(const std::filesystem::path& file) override { played.push_back({now, file.filename().string()}); }
    std::vector<std::pair<int64_t, std::string>> played;
    int64_t now = 0;
};

// Makes the object with run set to false, so that passes happen on the test's own thread and need
// no waiting. The clock reads `now`, the same value that RunUntil hands to RunPass. `thread` is
// declared last and so destroyed first, while the player and clock value it refers to still exist.
class SoundTiming : public ::testing::Test {
protected:
    SoundTiming() {
        config.alarmSoundPc = true;
        config.warningRepeat60s = false;
        thread = std::make_unique<MonitorComOutThread>(config, MonitorThreadLinks{}, &player, [this] { return now; }, false);
    }
    // Runs a pass every millisecond up to `until`.
    void RunUntil(int64_t until) {
        for (; now <= until; ++now) {
            player.now = now;
            thread->RunPass(now);
        }
        // The loop leaves `now` one past the limit. Setting it back lets a following SetAlertState
        // happen exactly at `until`.
        now = until;
    }
    std::vector<int64_t> Times(const std::string& file) const {
        std::vector<int64_t> times;
        for (const auto& [t, f] : player.played)
            if (f == file) times.push_back(t);
        return times;
    }

    int64_t now = 1'000'000;
    MonitorThreadConfig config;
    FakePlayer player;
    std::unique_ptr<MonitorComOutThread> thread;
};

TEST_F(SoundTiming, AlarmAfterAWarningWaitsThenRepeats) {
    thread->SetAlertState(false, true);
    RunUntil(now + 10);
    const int64_t warning = Times("new_warning.wav").at(0);
    RunUntil(warning + 1000);
    thread->SetAlertState(true, true);
    RunUntil(warning + 30000);
    const auto alarms = Times("new_alarm.wav");
    ASSERT_GE(alarms.size(), 3u);
    // Raised 1000 ms after the warning, inside the 1750 ms window, so the last alarm time is set
    // to warning - 6250 and 9500 ms are exceeded at warning + 3251.
    EXPECT_EQ(alarms[0], warning + 3251);
    EXPECT_EQ(alarms[1], alarms[0] + 9501);
    EXPECT_EQ(alarms[2], alarms[1] + 9501);
}

TEST_F(SoundTiming, WarningRepeatsAfterItsPeriodAndANewWarningAfter14250) {
    thread->SetAlertState(false, true);
    RunUntil(now + 300000);
    auto warnings = Times("new_warning.wav");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[1] - warnings[0], 288001);
    // This turns the clock back: the run ended at 1300000 and the second warning came at 1288001,
    // so `now` becomes 1293001. Nothing sounded in between, so the state still fits that time.
    now = warnings[1] + 5000;
    thread->TriggerWarningSound();
    RunUntil(warnings[1] + 20000);
    warnings = Times("new_warning.wav");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[2] - warnings[1], 14251);
    // The shortened interval applied to one sound and the configured period is back.
    EXPECT_EQ(thread->WarningIntervalMs(), 288000);
}

TEST_F(SoundTiming, WarningAfterTheAlarmEndsFollowsTheLastAlarmSound) {
    thread->SetAlertState(true, false);
    RunUntil(now + 5);
    const int64_t alarm = Times("new_alarm.wav").at(0);
    RunUntil(alarm + 1000);
    thread->SetAlertState(false, true);
    RunUntil(alarm + 5000);
    // The alarm ended 1000 ms after its sound, within 2400 ms, so the warning is held until that
    // time is exceeded. Comparing the whole list also excludes a second warning.
    EXPECT_EQ(Times("new_warning.wav"), std::vector<int64_t>{alarm + 2401});
}

}  // namespace
}  // namespace korvan::sentences::test
