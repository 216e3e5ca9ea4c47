// The main loop's input pass: serial ports (a pseudo-terminal mapped as COM1, and in-memory
// lines), network channels and the 450 queues, with their per-pass caps.

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <deque>
#include <thread>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "platform/serial/FakeSerialLine.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "core/settings/SettingsBlockFile.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/NmeaQueueSource.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorFrame.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/ports/PortTable.h"
#include "tests/TestSupport.h"

namespace korvan::sentences::test {
namespace {

// Runs the input pass on the decoder fixture with lines, texts and queues that each test fills
// itself. PortTable, the settings and the monitor state are global, so TearDown puts back what a
// test may have changed before the base fixture cleans up.
class InputReading : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        // Matches none of the port indices used here, so ports are decoded unless a test names an
        // alarm port.
        core::SettingsBlock.port_alarm = 255;
        for (auto& t : core::NetworkChannelTexts) t = {};
    }
    void TearDown() override {
        CloseSerialPorts();
        SetSerialLineOpener({});
        AlarmRelayCountdown = -1;
        ResetMonitorProtocol();
        ConnectIec450(nullptr);  // a test's receiver does not outlive it
        DecoderFixture::TearDown();
    }
    // Port `index` gets an in-memory line; returns it.
    serial::FakeSerialLine* FakePort(int index) {
        // PortTable owns the line. The returned pointer is only borrowed and must not be used once
        // the ports are closed.
        auto line = std::make_unique<serial::FakeSerialLine>();
        serial::FakeSerialLine* raw = line.get();
        PortTable[index].handle = std::move(line);
        PortTable[index].lock = std::make_unique<PortLock>();
        PortTable[index].polled = true;
        PortTable[index].lineErrors = 0;
        return raw;
    }
};

// Covers the whole way from an operating system device to the own-ship values: the ini file maps
// COM1 to the slave side, the normal startup opens it, and the test writes to the master side.
TEST_F(InputReading, BytesOnAPseudoTerminalMappedAsCom1ReachOwnShip) {
    int master = -1, slave = -1;
    char name[256] = {};
    // Raw mode keeps the terminal from echoing the bytes or translating line ends, so the port
    // receives exactly what is written.
    termios raw{};
    ::cfmakeraw(&raw);
    ASSERT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
    korvan::test::TempProgramFolder folder;
    // Must be written before the ports are opened, because the mapping of COM1 comes from it.
    folder.write("Platform.ini", std::string("[Serial]\nCOM1=") + name + "\n");
    core::SettingsBlock.port_active[0] = 1;
    core::SettingsBlock.port_baud[0] = 2;
    Configure(1, 0, kKindGGA);
    Configure(5, 0, kKindHDT);

    OpenSerialPortsAtStartup();
    ASSERT_TRUE(PortTable[0].polled);
    EXPECT_EQ(PortTable[0].baudRate, 9600);

    const std::string bytes = WithNmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                              WithNmeaChecksum("$HEHDT,274.1,T");
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // The bytes may need a moment to cross the terminal, so the pass is repeated up to 100 times
    // with 5 ms between. The heading sentence is written last; once its age is set, the position
    // sentence before it has been read too.
    for (int pass = 0; pass < 100 && OwnShipSensors.headingAge == 0; ++pass) {
        ReadAllInputs();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(PositionSensors[0].quality, 1);
    // 4807.038 is 48 degrees and 7.038 minutes: 7.038 / 60 = 0.1173.
    EXPECT_NEAR(ce::geo::nrm2deg(PositionSensors[0].position.lat), 48.1173, 1e-4);
    EXPECT_FLOAT_EQ(OwnShipSensors.heading, 274.1f);
    CloseSerialPorts();
    ::close(master);
    ::close(slave);
}

TEST_F(InputReading, APortPassTakesAtMost1024Bytes) {
    serial::FakeSerialLine* line = FakePort(2);
    // None of these bytes forms a sentence, so each one ends up in the ignored count. The three
    // passes leave 1976, 952 and 0 bytes waiting.
    line->Feed(std::string(3000, 'x'));
    ReadAllInputs();
    EXPECT_EQ(line->BytesWaiting(), 3000 - 1024);
    ReadAllInputs();
    ReadAllInputs();
    EXPECT_EQ(line->BytesWaiting(), 0);
    EXPECT_EQ(DecoderCountersOf(2).ignoredBytes, 3000u);
}

TEST_F(InputReading, AnyInputOnTheContactAlarmPortAcknowledgesOrSilences) {
    int acknowledged = 0, silenced = 0;
    TestHooks().remoteAcknowledge = [&] { ++acknowledged; };
    TestHooks().silenceAllAlarms = [&] { ++silenced; };
    core::SettingsBlock.port_alarm = 4;
    core::SettingsBlock.alarm_com_type = 0;
    // The port is also configured for heading, so only the alarm role can keep the sentence from
    // being decoded.
    Configure(5, 4, kKindHDT);
    serial::FakeSerialLine* line = FakePort(4);
    line->Feed(WithNmeaChecksum("$HEHDT,10.0,T"));
    ReadAllInputs();
    EXPECT_EQ(acknowledged, 1);
    EXPECT_EQ(line->BytesWaiting(), 0);
    EXPECT_EQ(OwnShipSensors.headingAge, 0) << "nothing is decoded";
    // The errors are handed out once: the pass after this one finds neither errors nor bytes and
    // calls neither hook.
    line->InjectLineErrors({1, 0, 0, 0});  // a framing error alone counts too
    core::SettingsBlock.remote_silence = 1;
    ReadAllInputs();
    EXPECT_EQ(silenced, 1);
    ReadAllInputs();
    EXPECT_EQ(acknowledged + silenced, 2);
}

TEST_F(InputReading, ANewInstallationHasNoAlarmPortAndDecodesCom1) {
    int acknowledged = 0;
    TestHooks().remoteAcknowledge = [&] { ++acknowledged; };
    // Replaces the 255 of SetUp, so that the port index comes from the defaults themselves.
    core::SetSettingsBlockDefaults(core::SettingsBlock);
    EXPECT_EQ(AlarmPortIndex(), kNoPort);
    Configure(5, 0, kKindHDT);
    serial::FakeSerialLine* line = FakePort(0);
    line->Feed(WithNmeaChecksum("$HEHDT,10.0,T"));
    ReadAllInputs();
    EXPECT_EQ(acknowledged, 0);
    EXPECT_EQ(OwnShipSensors.headingAge, 10);
}

TEST_F(InputReading, LineErrorsOnASentencePortAreCountedAndTheDataStillDecoded) {
    Configure(5, 1, kKindHDT);
    serial::FakeSerialLine* line = FakePort(1);
    // Two framing errors and one overrun make the 3 expected below.
    line->InjectLineErrors({2, 1, 0, 0});
    line->Feed(WithNmeaChecksum("$HEHDT,10.0,T"));
    ReadAllInputs();
    EXPECT_EQ(PortTable[1].lineErrors, 3u);
    EXPECT_EQ(OwnShipSensors.headingAge, 10);
}

TEST_F(InputReading, DisplayMonitorPortsGoToTheMonitorProtocol) {
    // The monitor's answer to the type query on its own port, a brightness command of a second
    // station on the forwarding port: neither is a sentence, both reach the monitor protocol.
    Configure(30, 6);
    core::IniGlobals.monitor_forward_port = 8;  // index 7
    const auto asText = [](const std::vector<uint8_t>& frame) { return std::string(frame.begin(), frame.end()); };
    serial::FakeSerialLine* monitorLine = FakePort(6);
    FakePort(7)->Feed(asText(BuildMonitorFrame(kMonitorCommandStart, kMonitorAllIds, "BRT", std::vector<uint8_t>{99})));
    monitorLine->Feed(asText(BuildMonitorFrame(kMonitorAck, kMonitorAllIds, "TYP", std::vector<uint8_t>{'H', 'D', '2', '4', 'T', '2', '1', 'M', 'E', 'C', 'X'})));
    MonitorThreadConfig config;  // a forwarded command goes to the monitor through its thread
    config.monitorPort = 6;
    StartMonitorComOutThread(config, {}, nullptr);
    // One pass serves both ports in index order: the type answer on 6, then the forwarded
    // brightness command on 7.
    ReadAllInputs();
    // The output thread is stopped before the monitor state is read.
    StopMonitorThreads();
    EXPECT_EQ(Monitor.modelText, "HD24T21MECX");
    EXPECT_EQ(Monitor.backlightValue, 99);
    EXPECT_EQ(DecoderCountersOf(6).sentences + DecoderCountersOf(7).sentences, 0u);
}

// The 129 chunks are the channel's regular call plus all 128 extra ones, which are free because
// the other channels are empty. That makes 132096 of the 200000 characters; the rest goes when the
// pass clears the text.
TEST_F(InputReading, ANetworkChannelGets129ChunksAPassAndLosesTheRest) {
    Configure(5, kFirstNetworkChannel, kKindHDT);
    const std::string one = WithNmeaChecksum("$HEHDT,10.0,T");
    std::string text;
    while (text.size() < 200000) text += one;
    core::NetworkChannelTexts[0].text = text;
    ReadAllInputs();
    const uint64_t decoded = DecoderCountersOf(kFirstNetworkChannel).sentences;
    // Chunk edges fall inside sentences, so the count only comes out if the decoder joins the
    // halves. The tolerance covers the cut at the very end.
    EXPECT_NEAR(static_cast<double>(decoded), 129.0 * 1024 / one.size(), 2.0);
    EXPECT_TRUE(core::NetworkChannelTexts[0].text.empty());
    EXPECT_EQ(core::NetworkChannelTexts[0].readPosition, 0);
}

TEST_F(InputReading, NetworkTextIsTakenFromItsReadPosition) {
    Configure(5, kFirstNetworkChannel + 2, kKindHDT);
    core::NetworkChannelTexts[2].text = WithNmeaChecksum("$HEHDT,10.0,T");
    // The text fits in one chunk, so false means here that nothing is left, not that nothing was
    // read.
    EXPECT_FALSE(ReadNetworkInput(2));
    EXPECT_EQ(OwnShipSensors.headingAge, 10);
    EXPECT_FALSE(ReadNetworkInput(2)) << "nothing new";
    // Channels run from 0 to 5, so 6 is refused before any text is touched.
    EXPECT_FALSE(ReadNetworkInput(6));
}

// A 450 receiver with plain queues of sentences.
class Queues : public NmeaQueueSource {
public:
    std::vector<std::deque<std::string>> queues;
    bool active = true;
    bool Active() const override { return active; }
    int QueueCount() const override { return static_cast<int>(queues.size()); }
    bool HasData(int q) const override { return !queues[q].empty(); }
    // Follows the contract of the interface: the strict comparison keeps the total below
    // `capacity`, and a sentence that does not fit stays at the front for the next call.
    int QueueDrainAll(int q, char* buffer, int capacity) override {
        int used = 0;
        while (!queues[q].empty() && used + static_cast<int>(queues[q].front().size()) < capacity) {
            // A reference into the queue, valid only until pop_front; the copy and the size must
            // be taken first.
            const std::string& s = queues[q].front();
            std::copy(s.begin(), s.end(), buffer + used);
            used += static_cast<int>(s.size());
            queues[q].pop_front();
        }
        return used;
    }
};

TEST_F(InputReading, The450QueuesAreDecodedWithTheirQueueIndex) {
    Queues receiver;
    // Queue 0 stays empty and must be skipped; the sentences wait in queue 1, so a lost or wrong
    // queue index would show.
    receiver.queues.resize(2);
    const std::string one = WithNmeaChecksum("$HEHDT,10.0,T");
    for (int i = 0; i < 100; ++i) receiver.queues[1].push_back(one);
    const size_t perPass = 1022 / one.size();  // whole sentences below the 1023-character capacity
    ConnectIec450(&receiver);
    // The last argument ties the heading sensor to queue 1.
    Configure(5, kIec450Channel, kKindHDT, 1);
    // False even though sentences are left over: they wait for the next pass, unlike the rest of a
    // network text.
    EXPECT_FALSE(Read450Queues());
    EXPECT_EQ(OwnShipSensors.headingAge, 10);
    EXPECT_EQ(DecoderCountersOf(kIec450Channel).sentences, perPass);
    EXPECT_EQ(receiver.queues[1].size(), 100u - perPass);
    // The queue still holds sentences, so an unchanged count shows that an inactive receiver is
    // not drained.
    receiver.active = false;
    const uint64_t before = DecoderCountersOf(kIec450Channel).sentences;
    ReadAllInputs();
    EXPECT_EQ(DecoderCountersOf(kIec450Channel).sentences, before);
}

// The bridge watch output is asked for when the counter lay outside 0-9 (idle, or ten seconds and more since the last
// activity) and takes a value inside it.
TEST_F(InputReading, OperatorActivityAsksForTheWatchSentenceWhenTheLastIsTenSecondsOld) {
    // Idle is outside 0 to 9, so the first activity already asks for the sentence.
    OperatorActivityCounter = -1;
    BnwasOutputPending = false;
    RegisterOperatorActivity(0);
    EXPECT_TRUE(BnwasOutputPending);
    BnwasOutputPending = false;
    // Leaves the counter at 9, the last value inside the span.
    for (int s = 0; s < 9; ++s) TickOperatorActivity();
    RegisterOperatorActivity(0);
    EXPECT_FALSE(BnwasOutputPending) << "nine seconds after the last";
    // The registration before set the counter back to 0, so ten ticks bring it to 10, the first
    // value outside.
    for (int s = 0; s < 10; ++s) TickOperatorActivity();
    RegisterOperatorActivity(0);
    EXPECT_TRUE(BnwasOutputPending) << "ten seconds after the last";
    BnwasOutputPending = false;
    // Thirty ticks from 0 run the period out, and the count falls back to -1 instead of staying at
    // 30.
    for (int s = 0; s < 30; ++s) TickOperatorActivity();
    EXPECT_EQ(OperatorActivityCounter, -1);
    RegisterOperatorActivity(0);
    EXPECT_TRUE(BnwasOutputPending);
}

TEST_F(InputReading, AnActivityPeriodIsAnnouncedOnItsFirstTickAndWhenItRunsOut) {
    OperatorActivityCounter = 0;  // as at start
    ActivityPeriodLatch = true;
    std::vector<int> began, ended;
    // Each step is one tick, numbered by its second, so the lists hold the seconds at which an
    // edge was reported.
    const auto run = [&](int from, int to) {
        for (int s = from; s < to; ++s) {
            const ActivityPeriodEdges edges = TickOperatorActivity();
            if (edges.began) began.push_back(s);
            if (edges.ended) ended.push_back(s);
        }
    };
    // The period begins with tick 0 and ends with tick 29, the thirtieth; ticks 30 to 39 find the
    // counter idle and report nothing.
    run(0, 40);
    RegisterOperatorActivity(0);  // at second 40
    run(40, 50);
    // The counter stands at 10 here and goes back to 0. The latch is clear, so no second beginning
    // follows, and thirty more ticks move the end to second 79.
    RegisterOperatorActivity(0);  // inside the period: no new announcement, the count restarts
    run(50, 100);
    EXPECT_EQ(began, (std::vector<int>{0, 40}));
    EXPECT_EQ(ended, (std::vector<int>{29, 79}));
    EXPECT_EQ(OperatorActivityCounter, -1);
    EXPECT_TRUE(ActivityPeriodLatch);
}

}  // namespace
}  // namespace korvan::sentences::test
