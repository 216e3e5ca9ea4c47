// The sentence server: line assembly and filter, KV conversion, the settings record, the
// activity display, and the cycle with its window on fake serial lines and loopback clients.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <unistd.h>

#include "apps/portavo/ActivitySlots.h"
#include "apps/portavo/KvConversion.h"
#include "apps/portavo/LineAssembly.h"
#include "apps/portavo/PortavoWindow.h"
#include "apps/portavo/SettingsRecord.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tests/TestSupport.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvan::portavo {
namespace {

namespace fs = std::filesystem;
using net::test::Peer;
using net::test::WaitUntil;

// Keeps what AssembleLines reports in three lists, so a test can tell a line that merely ended
// from one that also passed the filter. The port number and the flag of LineEnded are ignored.
class Recorder final : public LineSink {
public:
    std::vector<std::string> passed, ended, dropped;
    void PassLine(int, std::string_view line) override { passed.emplace_back(line); }
    void LineEnded(int, std::string_view line, bool) override { ended.emplace_back(line); }
    void LineDropped(int, const std::string& word) override { dropped.push_back(word); }
};

// Builds the 24 flag bytes of one port, all clear at first. Both setters return the object itself,
// so a filter can be written as one expression inside the case table.
struct Filter {
    std::uint8_t flags[24] = {};
    Filter& All() { flags[0] = 1; return *this; }
    Filter& Type(std::string_view key) { flags[FilterIndexOfKey(key)] = 1; return *this; }
};

// Runs each case with its own state and compares both the lines passed and the number of lines
// ended. The two differ where the filter holds a line back: "$GPRMC,1" under a GGA filter ends
// once and passes nothing.
TEST(LineAssembly, CutsLinesAndFiltersByTheirKey) {
    struct Case {
        const char* what;
        std::vector<std::string> reads;
        Filter filter;
        std::vector<std::string> passed;
        int ended;
    };
    // 7 + 593 = 600 characters, 100 more than the assembler keeps, so the expected line is the
    // first 500.
    const std::string longLine = "$GPGGA," + std::string(593, 'x');
    const std::vector<Case> cases = {
        {"GGA with its flag, line feed dropped", {"$GPGGA,1*00\r\n"}, Filter().Type("$GGA"), {"$GPGGA,1*00"}, 1},
        {"other talker, same key", {"$IIGGA,2\r\n"}, Filter().Type("$GGA"), {"$IIGGA,2"}, 1},
        {"type without its flag", {"$GPRMC,1\r\n"}, Filter().Type("$GGA"), {}, 1},
        {"AIS passes only with All", {"!AIVDM,1\r\n"}, Filter().Type("$GGA"), {}, 1},
        {"AIS with All", {"!AIVDM,1\r\n"}, Filter().All(), {"!AIVDM,1"}, 1},
        {"noise before the start", {"\x01\xff" "abc$GPHDT,1\r\n"}, Filter().All(), {"$GPHDT,1"}, 1},
        {"start inside a line", {"$GPHDT,$GPVTG\r\n"}, Filter().Type("$HDT"), {"$GPHDT,$GPVTG"}, 1},
        {"two lines in one read", {"$GPHDT,1\r\n$GPHDT,2\r\n"}, Filter().All(), {"$GPHDT,1", "$GPHDT,2"}, 2},
        {"a line across reads", {"$GPH", "DT,3\r", "\n"}, Filter().All(), {"$GPHDT,3"}, 1},
        {"line without CR never ends", {"$GPHDT,1\n$GPHDT,2\n"}, Filter().All(), {}, 0},
        {"over-long line keeps 500", {longLine + "\r\n"}, Filter().All(), {longLine.substr(0, 500)}, 1},
        {"short line only with All", {"$GP\r\n"}, Filter().Type("$GGA"), {}, 1},
        {"short line after a passing one", {"$GPGGA,1\r\n$GP\r\n"}, Filter().Type("$GGA"), {"$GPGGA,1"}, 2},
    };
    // The state is new for each case but shared by its reads. That is what lets "$GPH", "DT,3\r"
    // and "\n" join into the single line "$GPHDT,3".
    for (const Case& c : cases) {
        Recorder sink;
        PortLineState state;
        int ended = 0;
        for (const std::string& read : c.reads) {
            ended += AssembleLines({0, read, {}, false, c.filter.flags}, state, sink) ? 1 : 0;
        }
        EXPECT_EQ(sink.passed, c.passed) << c.what;
        EXPECT_EQ(static_cast<int>(sink.ended.size()), c.ended) << c.what;
    }
}

// Leaves a line open in the state, then reports a frame error together with the next read. The
// open "$GPGGA,1" and its rest ",2" are lost, while "$GPHDT,1" in that same read still passes, so
// an error costs one line and not the whole read.
TEST(LineAssembly, LineErrorDropsOneLineAndKvLinesStartAtA) {
    Recorder sink;
    PortLineState state;
    const Filter all = Filter().All();
    AssembleLines({0, "$GPGGA,1", {}, false, all.flags}, state, sink);
    serial::LineErrors frame;
    frame.frame = 1;
    EXPECT_TRUE(AssembleLines({0, ",2\r\n$GPHDT,1\r\n", frame, false, all.flags}, state, sink));
    EXPECT_EQ(sink.dropped, std::vector<std::string>{" Frame"});
    EXPECT_EQ(sink.passed, std::vector<std::string>{"$GPHDT,1"});
    serial::LineErrors both;
    // With a break and a parity error counted together, a single word is given, and it is the one
    // for parity.
    both.breaks = both.parity = 1;
    EXPECT_EQ(LineErrorWord(both), " Parity");

    Recorder kv;
    PortLineState kvState;
    // With the KV argument set to true the "x" before "A#a#b*" is skipped and "$GPGGA,1" passes
    // nothing, although the filter lets everything through. "BA" and "A" together yield one "A".
    AssembleLines({5, "$GPGGA,1\r\nxA#a#b*\r\nBA\r\nA\r\n", {}, true, all.flags}, kvState, kv);
    EXPECT_EQ(kv.passed, (std::vector<std::string>{"A#a#b*", "A"}));
}

TEST(KvConversion, RecordsBecomeNumberedSentences) {
    // The text becomes "A#a#b@d1@d2" and so on to "@d16@*": one A record of two fields and sixteen
    // D fields. The A sentence is filled up to eight fields with empty ones, and the D sentence
    // takes all sixteen values.
    std::string line = "A#a#b";
    for (int i = 1; i <= 16; ++i) line += "@d" + std::to_string(i);
    line += "@*";
    EXPECT_EQ(ConvertKvLine(line),
              (std::vector<std::string>{"$PZRVA,3,A,a,b,,,,,,\r\n",
                                        "$PZRVA,1,D,d1,d2,d3,d4,d5,d6,d7,d8,d9,d10,d11,d12,d13,d14,d15,d16\r\n"}));

    // Nine records of eight fields each; eight sentences come out. The numbers do not simply count
    // up from the 3 of the first case: the fifth sentence carries 9, not 7, and the sixth 10.
    std::string nine = "A";
    for (int r = 0; r < 9; ++r) nine += "#1#2#3#4#5#6#7#8";
    const std::vector<std::string> a = ConvertKvLine(nine + "@x@");
    ASSERT_EQ(a.size(), 8u);  // the ninth record stops the A part, so no D record follows
    EXPECT_EQ(a[4], "$PZRVA,9,A,1,2,3,4,5,6,7,8\r\n");
    // A search from position 0 backwards can match only at the start, so a result of 0 means that
    // the sentence begins with this text.
    EXPECT_EQ(a[5].rfind("$PZRVA,10,A,1", 0), 0u);

    // Ten fields go in and eight come out; i and j are cut off. The record also counts without a
    // closing "@" or "*".
    EXPECT_EQ(ConvertKvLine("A#a#b#c#d#e#f#g#h#i#j"), (std::vector<std::string>{"$PZRVA,3,A,a,b,c,d,e,f,g,h\r\n"}));
    std::string unclosed = "A@";
    for (int i = 1; i <= 16; ++i) unclosed += "d@";
    // Replacing the last "@" by "*" leaves the sixteenth d without its own closing "@", and no D
    // sentence is made. The A part has no "#" record, so the result is empty.
    EXPECT_EQ(ConvertKvLine(unclosed.substr(0, unclosed.size() - 1) + "*").size(), 0u);
    EXPECT_TRUE(ConvertKvLine("").empty());
}

// Writes a file of 100 bytes, far shorter than the record, and checks both sides of the point
// where it ends, then the round trip of a full record. The indexes are written as field offset
// plus place, so they break if the layout of the struct moves.
TEST(SettingsRecord, ShortFileFillsFromItsStartAndSavesWhole) {
    test::TempProgramFolder home;
    std::string bytes(100, '\0');
    bytes[0] = 7;                        // reserved, kept
    bytes[24 + 3] = 2;                   // COM4 at 38400
    bytes[48 + 3] = 1;                   // COM4 to 2001
    bytes[72 + 24 + 3] = 1;              // port 1's DTM flag (its fourth byte)
    const fs::path file = home.write(kSettingsFileName, bytes);
    SettingsRecord record = LoadSettingsRecord(file);
    EXPECT_EQ(record.reserved[0], 7);
    EXPECT_EQ(BaudOfSpeedIndex(record.speedIndex[3]), 38400);
    EXPECT_EQ(record.ipPort[3], 1);
    EXPECT_EQ(record.filter[1][3], 1);
    // The flag before this one is byte 72 + 24 + 3 = 99, the last in the file. This one would be
    // byte 100 and must come from the zero record.
    EXPECT_EQ(record.filter[1][4], 0);
    EXPECT_EQ(record.udpMode[0], 0);
    EXPECT_EQ(BaudOfSpeedIndex(3), 0);

    // Leaves the description without a NUL, so it must not be read as a C string until it has been
    // loaded again. Loading overwrites the 21st byte and 20 characters remain.
    std::memset(record.description[2], 'x', sizeof record.description[2]);  // all 21 bytes
    ASSERT_TRUE(SaveSettingsRecord(file, record));
    const std::string saved = test::readFile(file);
    ASSERT_EQ(saved.size(), 1166u);
    EXPECT_EQ(saved[0], 7);
    EXPECT_EQ(std::string(LoadSettingsRecord(file).description[2]), std::string(20, 'x'));

    // Asked once before the ini file exists, for the fallback, and once after, for the configured
    // value.
    EXPECT_EQ(ReadLocalAddress(home.path()), "0.0.0.0");
    home.write("Brisline.ini", "[Setup]\nfuruno_net_own_ip=127.0.0.1\n");
    EXPECT_EQ(ReadLocalAddress(home.path()), "127.0.0.1");
}

// Fourteen different heads, "$GPAAA" to "$GPNAA", take rows 0 to 13 in order of arrival. A known
// head returns to its row, "$GPBAA" to row 1, while the two heads that come later both get row 14.
// The error text then names "$IIYYY", the head shown last.
TEST(ActivitySlots, EachHeadKeepsItsRowAndLateHeadsShareTheLast) {
    ActivitySlots rows;
    for (int i = 0; i < 14; ++i) EXPECT_EQ(rows.Show("$GP" + std::string(1, static_cast<char>('A' + i)) + "AA,1"), i);
    EXPECT_EQ(rows.Show("$GPBAA,2"), 1);
    EXPECT_EQ(rows.Show("$IIXXX,1"), 14);
    EXPECT_EQ(rows.Show("$IIYYY,1"), 14);
    EXPECT_EQ(rows.ErrorText(" Frame"), "$IIYYY, Frame Error!");
}

// Serial ports of the tests: COMn is the fake line n, while it exists.
// A device that went away after it was opened: every read fails.
struct VanishedLine final : serial::SerialLine {
    // Zero is also what a quiet line reports, so this count does not reveal the loss; the -1 from
    // Read does.
    int BytesWaiting() override { return 0; }
    int Read(char*, int) override { return -1; }
    int Write(const char*, int, std::chrono::milliseconds) override { return -1; }
    void Purge() override {}
    bool SetBreak(bool) override { return false; }
    bool SetDtr(bool) override { return false; }
    serial::LineErrors TakeLineErrors() override { return {}; }
};

// Stands in for the real serial ports and notes the speed each was opened with. The keys are COM
// numbers starting at 1, whereas the arrays of the record start at 0. The caller owns the lines it
// is given; the pointers kept here are valid only while that owner keeps the line, and opening a
// port again replaces its entry.
class FakeOpener final : public SerialPortOpener {
public:
    std::map<int, serial::FakeSerialLine*> lines;
    std::map<int, int> bauds;
    std::set<int> vanishing;
    std::unique_ptr<serial::SerialLine> OpenCom(int com, int baud) override {
        bauds[com] = baud;
        // Such a port gets a speed but no entry in lines, so Feed cannot be used on it: at() would
        // throw.
        if (vanishing.count(com)) return std::make_unique<VanishedLine>();
        auto line = std::make_unique<serial::FakeSerialLine>();
        lines[com] = line.get();
        return line;
    }
};

// Runs the real window and server on fake serial lines, with ticks called by hand. The form is
// declared last and so destroyed first, while the folder it saves to, the opener and the message
// boxes still exist.
class ServerCycle : public ::testing::Test {
protected:
    test::TempProgramFolder home;
    FakeOpener opener;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    std::unique_ptr<TForm1> form;

    // Both files must be written before the form is built, since it is handed their locations. The
    // 0 replaces the fixed first IP port number, so tests ask TcpPort for the real one. The tick
    // at the end opens the serial ports.
    void Start(const SettingsRecord& record) {
        const fs::path file = home / kSettingsFileName;
        SaveSettingsRecord(file, record);
        home.write("Brisline.ini", "[Setup]\nfuruno_net_own_ip=127.0.0.1\n");
        form = std::make_unique<TForm1>(file, home.path(), opener, 0);
        form->Timer1Timer();
    }
    std::uint16_t TcpPort(int ipPort) { return form->Server().Sockets().Server(ipPort).ListeningPort(); }
    // Puts bytes into a COM port, numbered from 1, and runs one tick to have them read. The port
    // must have been opened before.
    void Feed(int com, const std::string& bytes) {
        opener.lines.at(com)->Feed(bytes);
        form->Timer1Timer();
    }
    QLabel* Label(const char* name) { return form->findChild<QLabel*>(name); }
};

// COM1 sends GGA at 38400 to the first IP port, COM3 everything to the second and COM8 KV text to
// the third; COM6 has no IP port selected. The zero fill is needed because the local record has no
// initial values, and the ports not set here must count as unused.
SettingsRecord TwoPortRecord() {
    SettingsRecord r;
    std::memset(&r, 0, sizeof r);
    r.speedIndex[0] = 2;
    r.ipPort[0] = 1;
    r.filter[0][FilterIndexOfKey("$GGA")] = 1;
    r.ipPort[2] = 2;
    r.filter[2][0] = 1;
    r.ipPort[7] = 3;  // COM8: KV VDR text
    r.filter[7][0] = 1;
    r.kvConversion = 1;
    r.kvPort = 7;
    r.ipPort[5] = kNoIpPortSelected;  // typed into the box: opened and read, sent nowhere
    r.filter[5][0] = 1;
    return r;
}

TEST_F(ServerCycle, LinesReachTheClientsOfTheirIpPortAfterTheBanner) {
    Start(TwoPortRecord());
    // Exactly the four ports with a nonzero ipPort are opened, COM6 with its 255 among them. Index
    // 0 of the record appears here as COM1.
    EXPECT_EQ(opener.bauds, (std::map<int, int>{{1, 38400}, {3, 4800}, {6, 4800}, {8, 4800}}));
    Peer gga(TcpPort(1));
    Peer all(TcpPort(2));
    ASSERT_TRUE(gga.WaitForText("Brisline Portavo\r\n"));
    ASSERT_TRUE(all.WaitForText("Brisline Portavo\r\n"));

    Feed(1, "$GPGGA,1\r\n$GPRMC,1\r\n");
    Feed(3, "$GPRMC,3\r\n!AIVDM,3\r\n");
    Feed(6, "$GPGGA,6\r\n");
    Peer kv(TcpPort(3));
    ASSERT_TRUE(kv.WaitForText("Brisline Portavo\r\n"));
    Feed(8, "$GPGGA,8\r\nA#a#b@*\r\n");
    // The sentence must follow the banner directly, which also proves that "$GPGGA,8" from the
    // same port was not sent on.
    EXPECT_TRUE(kv.WaitForText("Portavo\r\n$PZRVA,3,A,a,b,,,,,,\r\n"));
    ASSERT_TRUE(gga.WaitForText("$GPGGA,1\r\n"));
    ASSERT_TRUE(all.WaitForText("!AIVDM,3\r\n"));
    // Gives a line that should have been filtered out time to arrive before the exact comparison.
    net::test::TurnEventLoop(100);
    EXPECT_EQ(gga.received, "Brisline Portavo\r\n$GPGGA,1\r\n");
    EXPECT_EQ(all.received, "Brisline Portavo\r\n$GPRMC,3\r\n!AIVDM,3\r\n");
    EXPECT_EQ(Label("txClinum1")->text(), "1");
    // The selected port (COM1) shows its lines, passed in blue.
    EXPECT_EQ(Label("Tx1")->text(), "$GPGGA,1");
    EXPECT_EQ(Label("Tx2")->text(), "$GPRMC,1");
}

TEST_F(ServerCycle, ClientThatNeverReadsIsDroppedAndOthersGoOn) {
    Start(TwoPortRecord());
    // Lowers the limit of unsent output for one client to 64 KiB, so that the stalled client
    // reaches it within the ticks below.
    form->Server().Sockets().Server(2).ClientSendLimitBytes = 64 * 1024;
    // A client that never reads, with a small receive window.
    const int stalled = net::test::RawConnect(TcpPort(2), 4096);
    ASSERT_GE(stalled, 0);
    Peer reader(TcpPort(2));
    // Both clients must be counted before anything is fed: the loop runs only while there are two,
    // and the reader is later expected to have received all bytes from the first on.
    ASSERT_TRUE(WaitUntil([&] { return form->Server().Sockets().ClientCount(2) == 2; }));

    // At most 500 bytes a port are read per tick; the kernel's buffers take the first
    // megabytes before the unsent output starts to grow.
    const std::string line = "$GPRMC," + std::string(70, '1') + "\r\n";
    std::size_t sent = 0;
    // Ends as soon as a client is dropped. The cap of 40000 ticks, about 19 MB, stops the loop if
    // that never happens.
    for (int tick = 0; tick < 40000 && form->Server().Sockets().ClientCount(2) == 2; ++tick) {
        std::string burst;
        // A line has 7 + 70 + 2 = 79 bytes, so six make 474 and fit into the 500 of one tick.
        // Seven would make 553 and leave a growing rest unread.
        for (int i = 0; i < 6; ++i) burst += line;
        Feed(3, burst);
        sent += burst.size();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(WaitUntil([&] { return form->Server().Sockets().ClientCount(2) == 1; }));
    // The reader must get the banner and each byte fed, so dropping the stalled client cost it
    // nothing.
    EXPECT_TRUE(reader.WaitFor(std::string("Brisline Portavo\r\n").size() + sent));
    ::close(stalled);
}

TEST_F(ServerCycle, PortThatDisappearsIsClosedAndTheOthersKeepGoing) {
    // The opener counts from COM1, the server from 0: this is the port asked for below as
    // PortOpen(0).
    opener.vanishing.insert(1);
    Start(TwoPortRecord());
    Peer all(TcpPort(2));
    ASSERT_TRUE(all.WaitForText("Portavo\r\n"));
    EXPECT_FALSE(form->Server().PortOpen(0));  // its first read failed
    Feed(3, "$GPHDT,9\r\n");
    EXPECT_TRUE(all.WaitForText("$GPHDT,9\r\n"));
}

// Follows a record through the window: shown in the controls, changed by them, applied to the
// ports and written back on closing.
TEST_F(ServerCycle, WindowShowsTheRecordAndChangesReopenThePorts) {
    SettingsRecord r = TwoPortRecord();
    std::strcpy(r.description[0], "GPS 1");
    r.udpMode[3] = 1;
    Start(r);
    EXPECT_EQ(form->findChild<QComboBox*>("cbPos1")->currentText(), "2001");
    EXPECT_EQ(form->findChild<QComboBox*>("cbPos6")->currentIndex(), -1);
    EXPECT_FALSE(form->findChild<QWidget*>("rbPos6")->isEnabled());
    EXPECT_TRUE(form->findChild<QWidget*>("rbPos3")->isEnabled());
    EXPECT_FALSE(form->findChild<QWidget*>("txClinum4")->isEnabled());
    EXPECT_EQ(form->findChild<QComboBox*>("cbBaud")->currentText(), "38400");
    EXPECT_FALSE(form->findChild<QWidget*>("txInit")->isVisible());

    form->findChild<QComboBox*>("cbBaud")->setCurrentIndex(1);  // COM1 to 9600: all ports reopen
    // Index 2 is COM3, whose speed did not change; it is closed as well and stays so until the
    // next tick opens the ports again.
    EXPECT_FALSE(form->Server().PortOpen(2));
    form->Timer1Timer();
    EXPECT_EQ(opener.bauds[1], 9600);
    EXPECT_TRUE(form->Server().PortOpen(2));

    // The window opens whole on the screen, whatever its controls need in the installed fonts.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form->geometry())) << form->geometry().width() << "x" << form->geometry().height();
    EXPECT_GE(form->width(), form->minimumSizeHint().width());
    EXPECT_GE(form->height(), form->minimumSizeHint().height());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(form->windowTitle().startsWith("Brisline Nmea port IP server v.2.5 on "));
    // Switching 2001 to UDP opens its sender at once and warns about the one client.
    QCheckBox* ckUdp1 = form->findChild<QCheckBox*>("ckUdp1");
    // Clicks near the left edge, on the box itself, because a check box ignores clicks beyond its
    // box and label and the middle of a wide one may lie there.
    QTest::mouseClick(ckUdp1, Qt::LeftButton, {}, QPoint(8, ckUdp1->height() / 2));
    EXPECT_TRUE(form->Server().Sockets().UdpSenderOpen(1));
    EXPECT_FALSE(form->findChild<QWidget*>("txClinum1")->isEnabled());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Note !");
    form->findChild<QPushButton*>("btnVBW")->click();
    QApplication::processEvents();
    const fs::path png = fs::path(::testing::TempDir()) / "portavo-window.png";
    EXPECT_TRUE(form->grab().save(QString::fromStdString(png.string())));
    form.reset();  // closing saves the record
    const SettingsRecord saved = LoadSettingsRecord(home / kSettingsFileName);
    // Index 1 is the 9600 chosen above. The two UDP flags below come from different sources: port
    // 4 from the starting record, port 1 from the click.
    EXPECT_EQ(saved.speedIndex[0], 1);
    EXPECT_STREQ(saved.description[0], "GPS 1");
    EXPECT_EQ(saved.udpMode[3], 1);
    EXPECT_EQ(saved.udpMode[0], 1);
}

}  // namespace
}  // namespace korvan::portavo
