/*
 * Exercises opening, roles, contacts, writing and loss of the serial ports in two ways. Most tests
 * go through an opener that hands out fake lines, whose rates, DTR changes and breaks can be
 * looked at afterwards. The others put the real SerialPort on a pseudo-terminal, where ReadComPort
 * has to decode a heading sentence while a write is stuck, or before or after the device
 * disappears. They all work on the global PortTable, so the fixture closes the ports and removes
 * its hooks after each test.
 */
#include "sentences/ports/PortTable.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/test/TestSettings.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/serial/SerialPort.h"
#include "sentences/navtex/NavtexSentences.h"
#include "sentences/targets/TargetSentences.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/InputReading.h"
#include "tests/TestSupport.h"

namespace korvan::sentences::test {
namespace {

// A raw pseudo-terminal: the test plays the device at the master end; a port opens the slave.
struct RawPty {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    RawPty() {
        // Raw mode keeps the terminal from echoing or translating the bytes, which would alter the
        // sentences.
        termios raw{};
        ::cfmakeraw(&raw);
        // On failure both descriptors are -1, so the destructor closes nothing and a test can tell
        // by master.
        if (::openpty(&master, &slave, name, &raw, nullptr) != 0) master = slave = -1;
    }
    ~RawPty() {
        for (int fd : {master, slave})
            if (fd >= 0) ::close(fd);
    }
    void CloseMaster() {
        ::close(master);
        // Keeps the destructor from closing a descriptor number that may by then belong to
        // something else.
        master = -1;
    }
};

// Plays the port devices and the program's settings. The opener records what OpenComPort asks for,
// and operator messages are collected instead of shown.
class Ports : public DecoderFixture {
protected:
    std::map<int, int> openedRates;                    // port index -> rate
    // Not owned: PortTable holds the line, so a pointer is valid only until that port is closed or
    // opened again.
    std::map<int, serial::FakeSerialLine*> lines;
    std::vector<core::OperatorMessage> messages;
    core::test::TestSettings settings_;  // the program's settings record as this test plays it
    std::set<int> failing;

    void SetUp() override {
        DecoderFixture::SetUp();
        // 255 means no alarm port, so a test gets alarm contacts only by setting one.
        core::SettingsBlock.port_alarm = 255;
        SetSerialLineOpener([this](int index, int rate) -> std::unique_ptr<serial::SerialLine> {
            if (failing.count(index)) return nullptr;
            openedRates[index] = rate;
            auto line = std::make_unique<serial::FakeSerialLine>();
            lines[index] = line.get();
            return line;
        });
        settings_.messageBox = [this](const core::OperatorMessage& m) { messages.push_back(m); };
        core::Connect(static_cast<core::ProgramForSettings*>(&settings_));
    }
    void TearDown() override {
        CloseSerialPorts();
        // The opener and the message hook capture this fixture, so the program must let go of both
        // before it is destroyed.
        SetSerialLineOpener({});
        core::Connect(static_cast<core::ProgramForSettings*>(nullptr));
        AlarmRelayCountdown = -1;
        DecoderFixture::TearDown();
    }
};

TEST_F(Ports, BaudCodesOutsideOneToFourOpenAt4800AndAreWrittenBack) {
    // The codes do not rise with the rate: 3 is 38400 and 4 is 19200. Codes 0 and 7 fall back to
    // 1.
    const struct { int code; int rate; int stored; } cases[] = {
        {0, 4800, 1}, {7, 4800, 1}, {1, 4800, 1}, {2, 9600, 2}, {3, 38400, 3}, {4, 19200, 4}};
    for (const auto& c : cases) {
        core::SettingsBlock.port_baud[0] = static_cast<uint8_t>(c.code);
        ASSERT_TRUE(OpenComPort(0));
        EXPECT_EQ(openedRates[0], c.rate) << c.code;
        EXPECT_EQ(core::SettingsBlock.port_baud[0], c.stored) << c.code;
    }
    EXPECT_FALSE(OpenComPort(12));
    EXPECT_FALSE(OpenComPort(-1));
}

TEST_F(Ports, TheMonitorForwardingPortRunsAtTheMonitorPortsRate) {
    Configure(30, 2);                             // display monitor on COM3
    core::SettingsBlock.port_baud[2] = 3;         // 38400
    // COM6's own code would give 4800, so 38400 can only come from COM3.
    core::SettingsBlock.port_baud[5] = 1;
    core::IniGlobals.monitor_forward_port = 6;    // COM6
    ASSERT_TRUE(OpenComPort(5));
    EXPECT_EQ(openedRates[5], 38400);
}

TEST_F(Ports, StartUpOpensThePortsWithARoleAndReportsFailures) {
    core::SettingsBlock.port_active[0] = 1;
    core::SettingsBlock.port_xmit[1] = 0x100;  // only high bits: no periodic output
    core::SettingsBlock.port_xmit[2] = 0x01;
    core::IniGlobals.vdr_port = 4;
    core::SettingsBlock.port_active[5] = 1;
    Configure(28, 5);                          // the keypad's: announced, never opened
    core::SettingsBlock.fitness_alarm_port = 7;
    core::IniGlobals.fitness_alarm_mode = 0;   // contact BNWAS: opened, not polled
    core::SettingsBlock.port_active[8] = 1;
    failing.insert(8);
    std::vector<std::string> splash;
    // No failure callback is given, so the error has to arrive through the settings' message box,
    // in messages.
    OpenSerialPortsAtStartup([&](const std::string& t) { splash.push_back(t); });

    EXPECT_TRUE(PortTable[0].polled);
    EXPECT_FALSE(PortTable[1].handle);
    EXPECT_TRUE(PortTable[2].polled);
    EXPECT_TRUE(PortTable[3].polled);
    EXPECT_FALSE(PortTable[5].handle);
    EXPECT_TRUE(PortTable[6].handle);
    EXPECT_FALSE(PortTable[6].polled);
    EXPECT_FALSE(PortTable[8].polled);
    EXPECT_EQ(splash, (std::vector<std::string>{"Open Comport 1", "Open Comport 3", "Open Comport 4",
                                                "Open Comport 6", "Open Comport 7", "Open Comport 9"}));
    // Only index 8 was made to fail; the skipped keypad port must not count as a failure.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error open port: 9");
    EXPECT_EQ(messages[0].caption, "Serial COM");
    EXPECT_FALSE(lines[6]->Dtr()) << "the BNWAS contact starts released";
}

TEST_F(Ports, TheAlarmRelayClosesFor25Rounds) {
    core::SettingsBlock.port_alarm = 3;
    core::SettingsBlock.alarm_com_type = 0;
    ASSERT_TRUE(OpenComPort(3));
    serial::FakeSerialLine* line = lines[3];
    EXPECT_FALSE(line->Dtr()) << "released at opening";
    SetAlarmRelay(true);
    EXPECT_TRUE(line->Dtr());
    // 24 calls bring the countdown from 25 to 1, so the contact is still closed; the next one
    // releases it.
    for (int round = 1; round < 25; ++round) TickAlarmRelay();
    EXPECT_TRUE(line->Dtr());
    TickAlarmRelay();
    EXPECT_FALSE(line->Dtr());
    // One call more takes the countdown from 0 to -1 and must not touch DTR again, as the list of
    // changes shows: opening, on, off.
    TickAlarmRelay();
    EXPECT_EQ(line->DtrChanges(), (std::vector<bool>{false, true, false}));
    SetPortBreak(3, true);
    EXPECT_TRUE(line->Break());
}

TEST_F(Ports, TheBridgeWatchContactSeesABreakForTheOperatorsActivity) {
    core::SettingsBlock.fitness_alarm_port = 7;
    core::IniGlobals.fitness_alarm_mode = 0;  // contact
    ASSERT_TRUE(OpenComPort(6));
    SetBnwasBreak(true);
    EXPECT_TRUE(lines[6]->Break());
    SetBnwasBreak(false);
    EXPECT_FALSE(lines[6]->Break());
    core::IniGlobals.fitness_alarm_mode = 1;  // sentences: the activity goes as EVE
    // The port is still open and its break is off, so only the mode check can keep this call from
    // setting it.
    SetBnwasBreak(true);
    EXPECT_FALSE(lines[6]->Break());
    core::IniGlobals.fitness_alarm_mode = 0;
}

TEST_F(Ports, InSentenceModeTheContactsAreLeftAlone) {
    core::SettingsBlock.port_alarm = 3;
    core::SettingsBlock.alarm_com_type = 1;
    ASSERT_TRUE(OpenComPort(3));
    SetAlarmRelay(true);
    SetPortBreak(3, true);
    // Empty, not just released: in sentence mode OpenComPort does not touch DTR either.
    EXPECT_TRUE(lines[3]->DtrChanges().empty());
    EXPECT_FALSE(lines[3]->Break());
    EXPECT_EQ(AlarmRelayCountdown, -1);
}

TEST_F(Ports, CloseSerialPortsPurgesAndFreesEveryPort) {
    ASSERT_TRUE(OpenComPort(0));
    lines[0]->Feed("pending");
    PortTable[0].polled = true;
    aisChannel = 0;
    NavtexInput.navtexChannel = 0;
    CloseSerialPorts();
    EXPECT_EQ(aisChannel, -1);
    EXPECT_EQ(NavtexInput.navtexChannel, -1) << "the NAVTEX receiver's channel goes with its port";
    EXPECT_FALSE(PortTable[0].handle);
    EXPECT_FALSE(PortTable[0].lock);
    EXPECT_FALSE(PortTable[0].polled);
    // The lock is gone too, so WritePort returns before it looks at the line.
    EXPECT_EQ(WritePort(0, "x"), 0);
}

TEST_F(Ports, AWriteThatTheLineDoesNotTakeReturnsShortAndNeverHoldsTheReader) {
    // A real pseudo-terminal whose far end reads nothing: an output thread's write fills it
    // and waits for its time-out, while the main thread's read of the same port goes on.
    SetSerialLineOpener({});
    RawPty pty;
    ASSERT_GE(pty.master, 0);
    const int master = pty.master;
    auto port = serial::SerialPort::Open(pty.name, 4800);
    ASSERT_TRUE(port);
    // The entry is filled by hand, since OpenComPort would look for a COM mapping; its baudRate is
    // not set here, and the write below brings its own time-out.
    PortTable[1].handle = std::move(port);
    PortTable[1].lock = std::make_unique<PortLock>();
    PortTable[1].polled = true;
    Configure(5, 1, kKindHDT);

    // 1 MiB, far more than a terminal buffers while nobody reads the far end.
    const std::string block(1 << 20, 'x');
    auto writer = std::async(std::launch::async, [&] { return WritePort(1, block, std::chrono::milliseconds(1500)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the writer now waits inside its lock
    const std::string hdt = WithNmeaChecksum("$HEHDT,77.0,T");
    ASSERT_EQ(::write(master, hdt.data(), hdt.size()), static_cast<ssize_t>(hdt.size()));
    const auto start = std::chrono::steady_clock::now();
    // At most 50 rounds of 5 ms, about 250 ms of sleeping. A read that waited for the write lock
    // would be stuck until the 1500 ms time-out and miss the 1000 ms limit below.
    for (int i = 0; i < 50 && OwnShipSensors.headingAge == 0; ++i) {
        ReadComPort(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(OwnShipSensors.headingAge, 10);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    // Without this the reads might have run after the write had ended and proved nothing.
    EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "still writing";
    EXPECT_LT(writer.get(), static_cast<int>(block.size()));
    // get() has waited for the writer, so no thread holds the lock that is freed here.
    CloseSerialPorts();
}

TEST_F(Ports, APortWhoseDeviceVanishesIsClosedWithOneLogLine) {
    // COM2 on a pseudo-terminal through the real port; its far end closes while the port is open.
    SetSerialLineOpener({});
    RawPty pty;
    ASSERT_GE(pty.master, 0);
    korvan::test::TempProgramFolder folder;
    folder.write("Platform.ini", std::string("[Serial]\nCOM2=") + pty.name + "\n");
    ASSERT_TRUE(OpenComPort(1));
    PortTable[1].polled = true;
    Configure(5, 1, kKindHDT);
    const std::string hdt = WithNmeaChecksum("$HEHDT,77.0,T");
    ASSERT_EQ(::write(pty.master, hdt.data(), hdt.size()), static_cast<ssize_t>(hdt.size()));
    for (int i = 0; i < 50 && OwnShipSensors.headingAge == 0; ++i) {
        ReadComPort(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(OwnShipSensors.headingAge, 10);

    pty.CloseMaster();  // the device vanishes
    // Captured only from here, so that output from the opening and the good reads is not compared.
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 10; ++pass) ReadComPort(1);  // a second of passes
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "<ReadComPort> COM2: the device is gone; the port is closed\n";
    EXPECT_EQ(log, line) << "logged once, not every pass";
    EXPECT_FALSE(PortTable[1].handle);
    EXPECT_FALSE(PortTable[1].polled);
    // Unlike after CloseSerialPorts, the lock is still there: the write takes it and then finds no
    // line.
    EXPECT_EQ(WritePort(1, hdt), 0) << "the output threads write nothing to it";
}

TEST_F(Ports, ARepluggedDeviceIsOpenedAgain) {
    // COM2 names a device path that an adapter takes when it is plugged in (here a link to a
    // pseudo-terminal); the adapter is pulled, then plugged in again as another terminal.
    SetSerialLineOpener({});
    korvan::test::TempProgramFolder folder;
    const std::filesystem::path device = folder.path() / "ttyACR";
    folder.write("Platform.ini", "[Serial]\nCOM2=" + device.string() + "\n");
    auto first = std::make_unique<RawPty>();
    std::filesystem::create_symlink(first->name, device);
    ASSERT_TRUE(OpenComPort(1));
    PortTable[1].polled = true;
    Configure(5, 1, kKindHDT);

    first->CloseMaster();
    testing::internal::CaptureStderr();
    ReadComPort(1);
    // With the link gone the next attempt has no path to open and must fail without logging.
    std::filesystem::remove(device);
    ReopenVanishedPorts();  // unplugged: tried quietly
    EXPECT_FALSE(PortTable[1].handle);
    RawPty second;
    std::filesystem::create_symlink(second.name, device);
    ReopenVanishedPorts();
    // Two lines exactly: the failed attempt in between left none.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "<ReadComPort> COM2: the device is gone; the port is closed\n"
                   "<ReadComPort> COM2: the device is back; the port is open again\n");
    ASSERT_TRUE(PortTable[1].handle);
    // CloseVanishedPort had cleared this, so ReopenVanishedPorts must have set it.
    EXPECT_TRUE(PortTable[1].polled);

    const std::string hdt = WithNmeaChecksum("$HEHDT,78.0,T");
    ASSERT_EQ(::write(second.master, hdt.data(), hdt.size()), static_cast<ssize_t>(hdt.size()));
    // Starts from 0 so that the loop ends early only when the new sentence has been decoded.
    OwnShipSensors.headingAge = 0;
    for (int i = 0; i < 50 && OwnShipSensors.headingAge == 0; ++i) {
        ReadComPort(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(OwnShipSensors.headingAge, 10) << "its sentences are read again";
    CloseSerialPorts();
}

TEST_F(Ports, AFailedReadClosesThePortAsVanished) {
    ASSERT_TRUE(OpenComPort(0));
    PortTable[0].polled = true;
    // The line fails between the count of waiting bytes and the read: the read's -1 closes it.
    struct FailingRead final : serial::SerialLine {
        int BytesWaiting() override { return 7; }
        int Read(char*, int) override { return -1; }
        int Write(const char*, int, std::chrono::milliseconds) override { return 0; }
        void Purge() override {}
        bool SetBreak(bool) override { return false; }
        bool SetDtr(bool) override { return false; }
        serial::LineErrors TakeLineErrors() override { return {}; }
    };
    // Only the line is swapped; the lock from OpenComPort stays, so the close goes through the
    // write lock. The fake line is destroyed here, and lines[0] may not be used any more.
    PortTable[0].handle = std::make_unique<FailingRead>();
    testing::internal::CaptureStderr();
    ReadComPort(0);
    ReadComPort(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<ReadComPort> COM1: the device is gone; the port is closed\n");
    EXPECT_FALSE(PortTable[0].handle);
    EXPECT_FALSE(PortTable[0].polled);
}

}  // namespace
}  // namespace korvan::sentences::test
