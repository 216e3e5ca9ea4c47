// The serial test reader: sentences assembled from what the ports deliver, checked and decoded,
// the rows of the slots they match lit, the selected input's live line, log lines and line
// errors, the alarm and monitor ports, the network text and the 450 queues.

#include <deque>
#include <map>

#include "apps/setup/live/SerialTestReader.h"
#include "apps/setup/live/TestLines.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "platform/serial/FakeSerialLine.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/input/NmeaQueueSource.h"

namespace korvan::setup {
namespace {

using sentences::WithNmeaChecksum;
// B refers to the one global settings block, so what a test writes through it is what the reader
// works from. The state is shared by all tests of this program, hence the reset on both sides of
// each one.
core::SettingsBlock_typ& B = core::SettingsBlock;

// Calls are appended, not overwritten, so a test can check how often something was shown as well
// as what was shown last.
struct RecordingPanel : TestPanelForReader {
    std::vector<std::string> sentences;
    std::vector<std::string> errors;
    void ShowTestSentence(const std::string& s) override { sentences.push_back(s); }
    void ShowLineErrors(const std::string& t) override { errors.push_back(t); }
};

// The log's switches are plain fields that a test flips between two feeds. The line count is taken
// from the stored lines, so the two cannot disagree, and the limit of 1000 is far above what a
// test here logs.
struct RecordingLog : SentenceLogForReader {
    bool visible = true;
    bool raw = false;
    int limit = 1000;
    std::vector<std::string> lines;
    bool LogVisible() const override { return visible; }
    int LogLineCount() const override { return static_cast<int>(lines.size()); }
    int LineLimit() const override { return limit; }
    bool RawTicked() const override { return raw; }
    void AddLogLine(const std::string& l) override { lines.push_back(l); }
};

class Reader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first, or it could undo the rates and the alarm port set below. A
        // rate other than none is needed because a port at kRateNone shows nothing on the panel,
        // and a port chosen as the alarm port is read as a contact and not as sentences.
        test::ResetSetupState();
        for (auto& r : B.port_baud) r = kRate4800;
        B.port_alarm = core::kNoAlarmPort;
    }
    void TearDown() override { test::ResetSetupState(); }

    // The slot on a port with a kind.
    static void Put(Slot s, int port, uint8_t kind)
    {
        // Ports are stored counting from 1: 4 is COM 4 and 13 the first network input. The
        // reader's own input numbers count from 0, so COM 4 is input 3 there.
        B.sensor_port[SlotIndex(s)] = static_cast<uint8_t>(port);
        B.sensor_id[SlotIndex(s)] = kind;
    }
    // Rows count from 1 and LampCount from 0, hence the step of one.
    bool Lit(Slot s) const { return reader.LampCount[static_cast<std::size_t>(RowOfSlot(s) - 1)] == kLampLit; }
    // Gives the row numbers, counted from 1, in rising order. Expected lists must be written in
    // that order too. Comparing the whole list also proves that no other row was lit.
    std::vector<int> LitRows() const
    {
        std::vector<int> rows;
        for (int r = 0; r < kInputRows; ++r)
            if (reader.LampCount[static_cast<std::size_t>(r)] == kLampLit) rows.push_back(r + 1);
        return rows;
    }
    // Opens COM n on a fake line and returns the line.
    serial::FakeSerialLine& Open(int com)
    {
        // Opening runs the factory given to the reader, which enters the new line in the map under
        // its COM number. If the port was never opened, at() throws instead of returning a null
        // line.
        EXPECT_TRUE(reader.OpenComPort(com - 1));
        return *lines.at(com);
    }
    // Adds bytes to the fake line and makes exactly one read, so the result belongs to these bytes
    // and to whatever the reader had kept of an unfinished sentence.
    PortRead Feed(int com, const std::string& bytes)
    {
        lines.at(com)->Feed(bytes);
        return reader.ReadTestComPort(com - 1);
    }
    // Goes round the ports: the bytes are put straight into the input's receive buffer and
    // decoded, so no line has to be open. The input counts from 0, and the queue matters only for
    // the 450 input.
    void Decode(int input, const std::string& bytes, int queue = -1)
    {
        reader.FillReceiveBuffer(input, bytes.data(), static_cast<int>(bytes.size()));
        reader.NmeaTestDecoder(input, queue);
    }

    // Members are built in this order and destroyed in reverse. The reader is given the panel and
    // the log and its factory writes to both maps, so it must stay the last of them.
    RecordingPanel panel;
    RecordingLog log;
    std::map<int, serial::FakeSerialLine*> lines;
    std::map<int, int> rates;
    SerialTestReader reader{panel, log, [this](int com, int rate) -> std::unique_ptr<serial::SerialLine> {
                                auto line = std::make_unique<serial::FakeSerialLine>();
                                // The map keeps a plain pointer while ownership passes to the
                                // reader, so an entry may be used only as long as the reader holds
                                // that line. Opening the same COM port again replaces the entry.
                                lines[com] = line.get();
                                rates[com] = rate;
                                return line;
                            }};
};

// One sentence arrives in three reads, so the receive buffer has to keep its contents between
// them. Nothing may be decoded before the carriage return.
TEST_F(Reader, ALineEndLightsThePortAndAValidSentenceItsRow)
{
    Put(Slot::Heading1, 4, kind::HDT);
    Open(4);
    EXPECT_EQ(Feed(4, "$HEHDT,123.4,"), PortRead::Idle);  // no carriage return yet
    EXPECT_FALSE(Lit(Slot::Heading1));
    EXPECT_EQ(Feed(4, "T*"), PortRead::Idle);
    const std::string whole = WithNmeaChecksum("$HEHDT,123.4,T");
    // The last piece is what follows the star: the two checksum digits and the line end.
    EXPECT_EQ(Feed(4, whole.substr(whole.find('*') + 1)), PortRead::LineEnd);
    EXPECT_EQ(LitRows(), std::vector<int>{RowOfSlot(Slot::Heading1)});
    // A line end is reported once; the next read without new bytes is idle again.
    EXPECT_EQ(Feed(4, ""), PortRead::Idle);
}

// All slots share one port, so only the kind of each slot can decide which rows light. RMC serves
// two kinds, position and course, and therefore lights two rows.
TEST_F(Reader, SentencesLightTheRowsOfTheirKind)
{
    Put(Slot::Position1, 1, kind::GGA);
    Put(Slot::Position2, 1, kind::PositionRMC);
    Put(Slot::CogSog1, 1, kind::CourseRMC);
    Put(Slot::CogSog2, 1, kind::VTG);
    Put(Slot::Heading1, 1, kind::HDT);
    Put(Slot::Heading2, 1, kind::HeadingOSD);
    Put(Slot::WaterSpeed, 1, kind::WaterNmea2000);
    Put(Slot::RadarTargets1, 1, kind::TTM);
    Put(Slot::Ais, 1, kind::AIS);
    Put(Slot::Depth, 1, kind::DBT);
    Put(Slot::TrackControl, 1, kind::AP80);
    const int p1 = RowOfSlot(Slot::Position1), p2 = RowOfSlot(Slot::Position2), c1 = RowOfSlot(Slot::CogSog1),
              c2 = RowOfSlot(Slot::CogSog2), h1 = RowOfSlot(Slot::Heading1), h2 = RowOfSlot(Slot::Heading2),
              ws = RowOfSlot(Slot::WaterSpeed), rt = RowOfSlot(Slot::RadarTargets1), ais = RowOfSlot(Slot::Ais),
              dp = RowOfSlot(Slot::Depth);
    // The sentences are listed without a checksum, which is added when they are fed. An empty row
    // list means the sentence is read but refused, or that no slot takes it.
    const struct {
        const char* sentence;
        std::vector<int> rows;
    } cases[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", {p1}},
        {"$GPGGA,123519,4800.000,N,01100.000,E,0,00,,,M,,M,,", {}},  // no fix: both minutes 0
        {"$GPGGA,123519,4807.038,X,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", {}},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", {p2, c1}},
        {"$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", {}},
        {"$GPRMC,123519,A,4800.000,N,01131.000,E,022.4,084.4,230394,003.1,W", {}},  // one minute 0
        {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", {c2}},
        {"$HEHDT,360.0,T", {h1}},
        {"$HEHDT,361.0,T", {}},
        {"$HEHDT,,T", {h1}},  // two commas read as a field of 0
        {"$HEOSD,091.0,A,093.0,B,05.2,B,,,N", {h2}},
        {"$RATTM,11,1.50,45.0,T,10.0,180.0,T,0.5,5.0,N,TGT11,T,,,A", {rt}},
        {"$RATTM,11,1.50,45.0,T,10.0,180.0,T,0.5,5.0,K,TGT11,T,,,A", {}},
        {"$RATTM,11,1.50,45.0,T,10.0,180.0,T,0.5,5.0,N,TGT11,Q,,,A", {rt}},
        {"!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0", {ais}},
        {"$AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0", {}},
        {"$SDDBT,12.1,f,3.7,M,2.0,F", {dp}},
        {"$SDDPT,3.7,0.5", {}},  // the depth slot takes DBT
        {"$PZRVC,1,2,3", {ws}},
        {"$AGHTD,V,,,,,,,,,,,,,,,", {RowOfSlot(Slot::TrackControl)}},
        {"$GPMTW,12.0,C", {}},
    };
    Open(1);
    for (const auto& c : cases) {
        // A lamp lit by the previous case would otherwise be counted in this one.
        reader.LampCount.fill(kLampIdle);
        // The cases share one open line and its receive buffer, so a refused sentence must not
        // spoil the one after it.
        Feed(1, WithNmeaChecksum(c.sentence));
        EXPECT_EQ(LitRows(), c.rows) << c.sentence;
    }
}

TEST_F(Reader, OnlyTheMatchingInputAndQueueLight)
{
    Put(Slot::Heading1, 2, kind::HDT);
    Put(Slot::Heading2, kSfPort, kind::HDT);
    // The port alone does not single out a source on the 450 input; the slot also names its queue,
    // here 1.
    core::SensorIecQueueIndex[SlotIndex(Slot::Heading2)] = 1;
    Decode(0, WithNmeaChecksum("$HEHDT,10.0,T"));  // COM 1
    EXPECT_TRUE(LitRows().empty());
    Decode(1, WithNmeaChecksum("$HEHDT,10.0,T"));  // COM 2
    EXPECT_EQ(LitRows(), std::vector<int>{RowOfSlot(Slot::Heading1)});
    reader.LampCount.fill(kLampIdle);
    // The right input but queue 0, while the slot listens to queue 1.
    Decode(kSfInput, WithNmeaChecksum("$HEHDT,10.0,T"), 0);  // another queue
    EXPECT_TRUE(LitRows().empty());
    Decode(kSfInput, WithNmeaChecksum("$HEHDT,10.0,T"), 1);
    EXPECT_EQ(LitRows(), std::vector<int>{RowOfSlot(Slot::Heading2)});
}

// For the selected input a wrong checksum stops the decoding, and the right sum is shown instead.
// The log puts it after the sentence, the panel in front of it.
TEST_F(Reader, AWrongChecksumOnTheSelectedInputIsShownAndNotDecoded)
{
    Put(Slot::Heading1, 3, kind::HDT);
    reader.SelectedInput = 2;
    reader.SelectedSlot = static_cast<int>(Slot::Heading1);
    Decode(2, "$HEHDT,10.0,T*00\r\n");
    EXPECT_TRUE(LitRows().empty());
    // The sum is the XOR of the characters between the dollar sign and the star. Here that is 1E,
    // so the log line ends in "CRC error(*1E)" and the panel line starts with "(*1E)".
    const uint8_t sum = sentences::NmeaChecksumOf("$HEHDT,10.0,T");
    // Two hex digits and the closing zero; a sum of one byte never needs more.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], std::string("$HEHDT,10.0,T*00 CRC error(*") + hex + ")");
    ASSERT_EQ(panel.sentences.size(), 1u);
    EXPECT_EQ(panel.sentences[0], std::string("(*") + hex + ") $HEHDT,10.0,T*00");
    // This local hides the fixture's map of fake lines up to the end of the test.
    TestLines lines;
    EXPECT_EQ(lines.Show(panel.sentences[0]), 0);
    EXPECT_EQ(lines.Show(WithNmeaChecksum("$HEHDT,10.0,T")), 1);  // a line of its own

    // The same sentence on another input lights its row.
    Put(Slot::Heading2, 4, kind::HDT);
    // Input 2 is still the selected one, and on input 3 the wrong checksum does not hold the
    // sentence back. Heading1 stays dark because its port is COM 3.
    Decode(3, "$HEHDT,10.0,T*00\r\n");
    EXPECT_EQ(LitRows(), std::vector<int>{RowOfSlot(Slot::Heading2)});
}

TEST_F(Reader, TheLiveLineAndTheLogFollowTheSelectedInput)
{
    Put(Slot::Position1, 1, kind::GGA);
    reader.SelectedInput = 0;
    reader.SelectedSlot = 1;
    const std::string gga = WithNmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    // The bytes before the dollar sign must be dropped: panel and log show the sentence from its
    // start, without the line end.
    Decode(0, "\x01\xff noise " + gga);
    Decode(1, gga);  // another input: neither panel nor log
    ASSERT_EQ(panel.sentences.size(), 1u);
    EXPECT_EQ(panel.sentences[0], gga.substr(0, gga.size() - 2));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], gga.substr(0, gga.size() - 2));

    log.raw = true;  // raw: the pieces read, not the sentences
    // Raw lines come from reading a port, so from here on the test needs an open line and can no
    // longer use Decode.
    Open(1);
    Feed(1, gga);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], gga.substr(0, gga.size() - 2) + "<CR><LF>");
    log.visible = false;
    // A hidden log takes nothing, but the panel still gets its sentence.
    Feed(1, gga);
    EXPECT_EQ(log.lines.size(), 2u);

    // A rate of none shows nothing on the panel.
    B.port_baud[0] = kRateNone;
    Feed(1, gga);
    // Three came from the first Decode and the two feeds before the rate was cleared; the last
    // feed adds none.
    EXPECT_EQ(panel.sentences.size(), 3u);
}

TEST_F(Reader, OverlongAndEndlessInputIsDropped)
{
    Put(Slot::Heading1, 1, kind::HDT);
    reader.SelectedInput = 0;
    reader.SelectedSlot = static_cast<int>(Slot::Heading1);
    Open(1);
    // The text starts like a valid heading and gets a right checksum, so a reader that cut it
    // short and decoded the rest would light the row. It is 174 characters long before the
    // checksum.
    std::string overlong = "$HEHDT,10.0,T," + std::string(160, '1');
    Feed(1, WithNmeaChecksum(overlong));
    EXPECT_TRUE(LitRows().empty());
    EXPECT_EQ(Feed(1, std::string(900, 'x')), PortRead::Idle);  // no line end ever
    std::string binary(1000, '\0');
    // 37 is odd, so each run of 256 bytes goes through every byte value, among them zero, the
    // dollar sign, carriage return and line feed.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 37);
    Feed(1, binary);
    // The leading line end closes whatever the junk left in the buffer, so the good sentence
    // starts afresh.
    Feed(1, "\r\n" + WithNmeaChecksum("$HEHDT,10.0,T"));
    EXPECT_EQ(LitRows(), std::vector<int>{RowOfSlot(Slot::Heading1)});
}

TEST_F(Reader, LineErrorsShowAtTheSelectedInputsNextLineEnd)
{
    Put(Slot::Heading1, 2, kind::HDT);
    reader.SelectedInput = 1;
    reader.SelectedSlot = static_cast<int>(Slot::Heading1);
    serial::FakeSerialLine& line = Open(2);
    line.InjectLineErrors({.frame = 1, .overrun = 0, .parity = 1, .breaks = 1});
    // The errors are already there at this read, but without a line end they are held back.
    Feed(2, "$HEHDT,10.");
    EXPECT_TRUE(panel.errors.empty());
    Feed(2, "0,T*00\r\n");
    ASSERT_EQ(panel.errors.size(), 1u);
    // The names are joined without separators, in the fixed order of LineErrorText.
    EXPECT_EQ(panel.errors[0], "Error: BreakFrameParity");
    // The last entry is checked and not the count, because the wrong checksum of the same sentence
    // is logged as well.
    EXPECT_EQ(log.lines.back(), "Error: BreakFrameParity");
    Feed(2, WithNmeaChecksum("$HEHDT,10.0,T"));
    EXPECT_EQ(panel.errors.size(), 1u);  // reported once

    line.Vanish();
    // A vanished port does not wait for a line end: the same read closes it and shows the I/O
    // error.
    EXPECT_EQ(reader.ReadTestComPort(1), PortRead::Vanished);
    EXPECT_FALSE(reader.IsOpen(1));
    EXPECT_EQ(panel.errors.back(), "Error: I/O");
}

TEST_F(Reader, TheAlarmPortIsAContactAndTheMonitorAnswersItsQuery)
{
    // This setting counts ports from 0, while the slot below counts from 1; the 2 here and the 3
    // there are the same COM 3.
    B.port_alarm = 2;  // COM 3
    Put(Slot::AlarmControl, 3, kind::Digi);
    serial::FakeSerialLine& alarm = Open(3);
    EXPECT_FALSE(alarm.Dtr());
    EXPECT_EQ(reader.ReadTestComPort(2), PortRead::Idle);
    // On the alarm port a single byte is the signal. It gives LineEnd without any carriage return
    // and is purged, not assembled into a sentence.
    EXPECT_EQ(Feed(3, "x"), PortRead::LineEnd);
    EXPECT_EQ(reader.LampCount[kAlarmRow - 1], kLampLit);
    EXPECT_EQ(alarm.PurgeCount(), 1);
    reader.LampCount.fill(kLampIdle);
    alarm.InjectLineErrors({.frame = 0, .overrun = 0, .parity = 0, .breaks = 1});
    // A break counts as the contact too, even with no byte received.
    EXPECT_EQ(reader.ReadTestComPort(2), PortRead::LineEnd);
    EXPECT_EQ(reader.LampCount[kAlarmRow - 1], kLampLit);

    Put(Slot::MonitorControl, 6, kind::Hatte);
    // The rate is taken when the port opens, so it must be set first. Index 5 is COM 6.
    B.port_baud[5] = kRate9600;
    serial::FakeSerialLine& monitor = Open(6);
    EXPECT_EQ(rates[6], 9600);
    reader.SendMonitorQuery(19);
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    EXPECT_EQ(monitor.Written(), std::string("\x07\xff" "MAN\x00\x1d", 7));
    Feed(6, "\x06");
    EXPECT_EQ(reader.LampCount[kMonitorRow - 1], kLampLit);
    reader.CloseComPort(5);
    // Passes if the call simply returns. The monitor reference may not be used after the close,
    // since the reader owned that line.
    reader.SendMonitorQuery(19);  // not held open: nothing to send to
}

struct Queues : sentences::NmeaQueueSource {
    std::vector<std::deque<std::string>> queues;
    bool Active() const override { return true; }
    int QueueCount() const override { return static_cast<int>(queues.size()); }
    bool HasData(int q) const override { return !queues[static_cast<std::size_t>(q)].empty(); }
    int QueueDrainAll(int q, char* buffer, int capacity) override
    {
        auto& queue = queues[static_cast<std::size_t>(q)];
        int used = 0;
        // Takes whole sentences only and leaves at least one byte of the buffer free. With 18-byte
        // sentences and a capacity of 40 it hands out two, 36 bytes, and keeps the third for the
        // next call.
        while (!queue.empty() && used + static_cast<int>(queue.front().size()) < capacity) {
            std::memcpy(buffer + used, queue.front().data(), queue.front().size());
            used += static_cast<int>(queue.front().size());
            queue.pop_front();
        }
        return used;
    }
};

TEST_F(Reader, A450QueueIsReadOverSeveralTicksWholeSentencesAtATime)
{
    Put(Slot::Heading1, kSfPort, kind::HDT);
    core::SensorIecQueueIndex[SlotIndex(Slot::Heading1)] = 1;
    Queues source;
    source.queues.resize(2);
    const std::string hdt = WithNmeaChecksum("$HEHDT,10.0,T");
    for (int i = 0; i < 100; ++i) source.queues[1].push_back(hdt);  // 100 x 19 bytes
    int ticks = 0;
    // The limit of ten ticks ends the loop should a pass take nothing from the queue.
    while (!source.queues[1].empty() && ticks < 10) {
        // Cleared on each tick, so that every pass has to light the row by itself.
        reader.LampCount.fill(kLampIdle);
        reader.ReadTest450Queues(&source);
        EXPECT_EQ(LitRows(), std::vector<int>{RowOfSlot(Slot::Heading1)});
        ++ticks;
    }
    // The 1800 bytes waiting are more than one pass takes, and two passes empty the queue.
    EXPECT_EQ(ticks, 2);
    reader.ReadTest450Queues(nullptr);  // no 450 window
}

TEST_F(Reader, TheNetworkTextIsDecodedInPieces)
{
    Put(Slot::Heading1, 13, kind::HDT);  // IP 1
    reader.SelectedInput = 12;
    reader.SelectedSlot = static_cast<int>(Slot::Heading1);
    // Sentences of 18 bytes are added until 3000 is reached: 167 of them, 3006 bytes.
    std::string text;
    while (text.size() < 3000) text += WithNmeaChecksum("$HEHDT,10.0,T");
    reader.SetNetworkText(text);
    // Starts at 1 because the call that takes the last piece returns false and is not counted by
    // the loop.
    int pieces = 1;
    while (reader.ReadTestNetworkText()) ++pieces;
    EXPECT_EQ(pieces, 3);
    EXPECT_EQ(LitRows(), std::vector<int>{RowOfSlot(Slot::Heading1)});
    reader.SelectedInput = 2;  // a serial input takes no network text
    reader.SetNetworkText(text);
    EXPECT_FALSE(reader.ReadTestNetworkText());
}

TEST(TestLines, FourteenAddressesKeepTheirLinesTheRestShareTheLast)
{
    TestLines lines;
    for (int i = 0; i < 14; ++i) EXPECT_EQ(lines.Show("$GP" + std::string(1, static_cast<char>('A' + i)) + "AA,1"), i);
    EXPECT_EQ(lines.Show("$GPZZZ,1"), 14);
    // The shared last line shows whichever of its sentences came latest.
    EXPECT_EQ(lines.Show("$GPYYY,2"), 14);
    EXPECT_EQ(lines.Line(14), "$GPYYY,2");
    EXPECT_EQ(lines.Show("$GPAAA,3"), 0);
    EXPECT_EQ(lines.Line(0), "$GPAAA,3");
    lines.Clear();
    EXPECT_EQ(lines.Show("$GPZZZ,1"), 0);
}

TEST(LineErrors, NamesInTheirOrder)
{
    // The flags are given in a different order from the names in the result, so the order comes
    // from LineErrorText and not from the caller.
    EXPECT_EQ(LineErrorText(kErrRxOver | kErrTxFull | kErrBreak | kErrMode | kErrIo),
              "Error: BreakI/OModeRxoverrunTxfull");
    EXPECT_TRUE(IsBadAngle(-0.1));
    // Both ends of the range 0 to 360 are good angles, which is why a heading of 360.0 lights its
    // row above and 361.0 does not.
    EXPECT_FALSE(IsBadAngle(360.0));
    EXPECT_TRUE(IsBadAngle(360.01));
}

}  // namespace
}  // namespace korvan::setup
