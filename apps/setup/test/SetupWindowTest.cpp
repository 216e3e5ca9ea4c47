// The Setup program's windows made by its composition root, with the serial lines, the driver
// library and the host's addresses played by the test: the start-up up to the first tick, the
// lamps and rows of the live test, the control-unit driver, the port rules' refusals, the
// network and 450 fields, the sentence log and the close.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <QUdpSocket>
#include <QWindow>
#include <QTextBlock>
#include <QTextDocument>

#include <map>

#include "apps/setup/SetupProgram.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "apps/setup/window/Nmeatest.h"
#include "core/startup/DriverLibraries.h"
#include "iec450/Manage450Win.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/IniFile.h"
#include "platform/win/TextCodec.h"
#include "sentences/NmeaChecksum.h"

namespace korvan::setup {
namespace {

namespace fs = std::filesystem;
using sentences::WithNmeaChecksum;
// The tests run a whole SetupProgram inside the test process and reach it through SetupServices,
// the handlers of its main form and the widgets themselves. Settings go to disk first, Start then
// builds the program on fake services, and each Tick stands for one timer event, so the order is
// WriteSettings, Start, Tick, then the action under test. Results are read from the widgets, from
// core::IniGlobals and from the global settings block, for which B is a short name. That state is
// global to the process, so the fixture resets it before and after each test.
core::SettingsBlock_typ& B = core::SettingsBlock;

// The driver's entries are plain function pointers and cannot carry a fixture, so what they report
// and receive lives in globals. With status 2 the control unit's row counts as receiving, with 0
// it does not.
int32_t gStatus = 2;
std::vector<int32_t> gPortsHanded;
int32_t QeldGetStat() { return gStatus; }
void QeldPutSPort(int32_t port) { gPortsHanded.push_back(port); }

// Plays the host's driver library. Setting `present` to false before Start makes the load fail, as
// on a host without the library.
struct FakeDriverLoader : core::DriverLibraryLoader {
    bool present = true;
    struct Library : core::DriverLibrary {
        // The names must match exactly, leading underscore included. Any other name gives null, so
        // an entry the program newly asks for has to be added here too.
        void* Entry(std::string_view name) override
        {
            if (name == "_QELDGetStat") return reinterpret_cast<void*>(QeldGetStat);
            if (name == "_QELDPutSPort") return reinterpret_cast<void*>(QeldPutSPort);
            return nullptr;
        }
    };
    // Each call makes a new Library object, but they share the status and the list of handed ports
    // through the globals.
    std::unique_ptr<core::DriverLibrary> Load(std::string_view file) override
    {
        if (!present || file != "qeld.dll") return nullptr;
        return std::make_unique<Library>();
    }
};

// Adds the running program to the settings folder of the base fixture. The services refer to
// members of this fixture, so the program must be gone before they are; it is declared after them
// and TearDown also drops it explicitly.
class SetupWindow : public test::SetupFolder {
protected:
    // The driver globals outlive a fixture object, so a status or a port list left by the previous
    // test has to be put back here.
    void SetUp() override
    {
        test::SetupFolder::SetUp();
        gStatus = 2;
        gPortsHanded.clear();
    }
    // The program goes first: its windows work on the global settings, which the base class then
    // resets.
    void TearDown() override
    {
        program.reset();
        test::SetupFolder::TearDown();
    }
    // Gives the tests a common starting point: 4800 on each port and no alarm port. `edit` runs
    // after these defaults and so can override them. `ini` is appended behind the [Setup] section,
    // so bare keys such as "vdr_port=6" land in that section.
    void WriteSettings(const std::function<void(core::SettingsBlock_typ&)>& edit, const std::string& ini = "")
    {
        WriteBlock([&](core::SettingsBlock_typ& b) {
            for (auto& r : b.port_baud) r = kRate4800;
            b.port_alarm = core::kNoAlarmPort;
            if (edit) edit(b);
        });
        WriteIni("[ShipData]\nalarm_com_type=0\nsounder_set_to_desi=1\n[Setup]\nrelease_ver=0\n"
                 "draught_set_to_desi=1\n" + ini);
    }
    // Builds and starts the program on the fakes, but leaves it before its first tick, so a test
    // can look at the state in between. The files must be written and `addresses` and `loader` set
    // before this call.
    void Start()
    {
        SetupServices s;
        // The program owns the line it gets; the test keeps a raw pointer under the COM number to
        // feed it. The pointer is valid just as long as the program holds that line. A COM number
        // missing from the map was not asked for.
        s.serialPorts = [this](int com, int) -> std::unique_ptr<serial::SerialLine> {
            auto line = std::make_unique<serial::FakeSerialLine>();
            lines[com] = line.get();
            return line;
        };
        s.drivers = &loader;
        // Reads the member when it is called, not when the lambda is made, so a test changes the
        // host's addresses by assigning to it.
        s.hostAddresses = [this] { return addresses; };
        program = std::make_unique<SetupProgram>(s);
        program->Start();
        form = program->Form1.get();
        form->Timer1->stop();  // the test ticks
    }
    // Calls the timer's handler directly, so time in these tests is a number of ticks and no test
    // waits for the clock.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) form->Timer1Timer();
    }
    // Grid rows count from 1 and the array from 0: row 1 reads element 0.
    bool Receiving(int row) const { return form->RowReceiving[static_cast<std::size_t>(row - 1)]; }
    void SelectRow(int row) { form->sgInput->SetRow(row); }

    // Handed to the program by address, so it has to outlive it.
    FakeDriverLoader loader;
    std::map<int, serial::FakeSerialLine*> lines;
    // An empty optional stands for a failed lookup, which differs from a list that holds nothing
    // but the loopback address.
    std::optional<std::vector<std::string>> addresses = std::vector<std::string>{"10.0.0.5"};
    std::unique_ptr<SetupProgram> program;
    TForm1* form = nullptr;
};

TEST_F(SetupWindow, TheFirstTickFinishesTheStartUp)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        // COM 3 goes to the control unit's driver; the checks below rest on this port being left
        // out when the serial lines are opened.
        b.sensor_port[SlotIndex(Slot::ControlUnit)] = 3;
        b.sensor_id[SlotIndex(Slot::ControlUnit)] = kind::Rcu18;
    });
    Start();
    EXPECT_EQ(form->width(), 885);
    EXPECT_EQ(form->height(), 636);
    EXPECT_EQ(form->windowTitle().toStdString(), "KORVAN / Brisline ECS Setup,     local Ip: [10.0.0.5]");
    EXPECT_NE(form->edExportIp[0]->palette().color(QPalette::Base), QColor(Qt::red));
    // Page 3 is hidden until the first tick, so this check has to stand before Tick.
    EXPECT_FALSE(form->PageControl1->isTabVisible(3));
    EXPECT_FALSE(form->Changed);
    // An ASSERT, because the checks after the tick mean little if the program reports something
    // missing.
    ASSERT_EQ(program->Missing(), std::vector<std::string>{});
    Tick();
    EXPECT_TRUE(form->PageControl1->isTabVisible(3));
    // The index counts from 0, so p == 2 is COM 3, the one port expected to stay closed.
    for (int p = 0; p < kComPorts; ++p) EXPECT_EQ(form->PortOpen[p], p != 2) << "COM " << p + 1;
    EXPECT_EQ(form->Lamp[2]->FaceColor(), QColor(Qt::gray));  // the control unit's port: its driver's
    EXPECT_EQ(lines.count(3), 0u);
    EXPECT_EQ(form->CurrentRow, 1);
    EXPECT_EQ(form->sgInput->CellColor(), QColor::fromRgb(kCreamRgb));
    EXPECT_TRUE(form->ControlUnit.Loaded());
    EXPECT_TRUE(Values.track_course_as_cts);
}

TEST_F(SetupWindow, TheCaptionNamesTheHostsAddresses)
{
    WriteSettings({});
    // A loopback address alone counts as no network, hence the caption's text and the red field
    // below.
    addresses = std::vector<std::string>{"127.0.0.1"};
    Start();
    EXPECT_EQ(form->windowTitle().toStdString(), "KORVAN / Brisline ECS Setup,     local Ip: [No network connection!]");
    EXPECT_EQ(form->edExportIp[0]->palette().color(QPalette::Base), QColor(Qt::red)) << "the first other station";
    EXPECT_NE(form->edExportIp[1]->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(CaptionForAddresses({"10.0.0.5", "192.168.3.4"}),
              "KORVAN / Brisline ECS Setup,     local Ip: [10.0.0.5] [192.168.3.4]");
    // Start assigns a new program to `program`, and the new one is built before the assignment
    // destroys the old one. The reset keeps two programs from existing side by side.
    program.reset();
    addresses.reset();  // the lookup failed: the design caption
    Start();
    EXPECT_EQ(form->windowTitle().toStdString(), kMainCaption);
}

TEST_F(SetupWindow, LampsAndRowsFollowTheSentences)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.sensor_port[SlotIndex(Slot::Position1)] = 4;
        b.sensor_id[SlotIndex(Slot::Position1)] = kind::GGA;
    });
    Start();
    Tick();
    const std::string gga = WithNmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    // Feeding just queues the bytes; the lamp and the row change in the tick that follows.
    lines.at(4)->Feed(gga);
    Tick();
    EXPECT_EQ(form->Lamp[3]->FaceColor(), QColor(0, 255, 0));
    EXPECT_TRUE(Receiving(1));
    // The row shows the sentence without its two line end characters, so these are cut from the
    // expected text.
    EXPECT_EQ(form->Tx[0]->text().toStdString(), gga.substr(0, gga.size() - 2));
    lines.at(4)->Feed("$GPGGA,1");  // no line end: the lamp goes dark
    Tick();
    EXPECT_NE(form->Lamp[3]->FaceColor(), QColor(0, 255, 0));
    // The row outlives the lamp. The tick with the unfinished sentence is the first after the good
    // one, these 12 make 13, and the row still receives; two more make 15, which is the 1.5 s at
    // 100 ms a tick.
    Tick(12);
    EXPECT_TRUE(Receiving(1));
    Tick(2);  // 1.5 s after the sentence
    EXPECT_FALSE(Receiving(1));
}

TEST_F(SetupWindow, TheControlUnitDriverMarksItsRowAndTakesItsPortBack)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.sensor_port[SlotIndex(Slot::ControlUnit)] = 3;
        b.sensor_id[SlotIndex(Slot::ControlUnit)] = kind::Rcu18;
    });
    Start();
    Tick();
    EXPECT_TRUE(Receiving(kControlUnitRow));
    // The row follows the driver's status at the next tick; no sentence is involved.
    gStatus = 0;
    Tick();
    EXPECT_FALSE(Receiving(kControlUnitRow));
    // The status is set before the close, which then hands COM 3 to the driver exactly once.
    gStatus = 1;
    form->close();
    EXPECT_EQ(gPortsHanded, std::vector<int32_t>{3});
    EXPECT_FALSE(form->PortOpen[0]);
}

TEST_F(SetupWindow, WithoutTheDriverTheLinkIsOffSilently)
{
    WriteSettings([](core::SettingsBlock_typ& b) { b.sensor_port[SlotIndex(Slot::ControlUnit)] = 3; });
    // Has to be set before Start. The missing library shows in Loaded() and in the row, and no
    // message box appears, neither during the ticks nor at the close.
    loader.present = false;
    Start();
    Tick(3);
    EXPECT_FALSE(form->ControlUnit.Loaded());
    EXPECT_FALSE(Receiving(kControlUnitRow));
    form->close();
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(SetupWindow, RefusedPortChoicesGoBackToTheStoredPort)
{
    // COM 4 is taken by the BNWAS and COM 6 by the alarm VDR. The two extra keys belong to the
    // [Setup] section that WriteSettings leaves open.
    WriteSettings([](core::SettingsBlock_typ& b) { b.fitness_alarm_port = 4; }, "fitness_alarm_mode=1\nvdr_port=6\n");
    Start();
    Tick();
    SelectRow(1);
    form->cbPortSelect(4);  // EVE: a sensor row may share the BNWAS port
    EXPECT_EQ(+B.sensor_port[0], 4);
    EXPECT_TRUE(boxes.Calls().empty());
    SelectRow(kNavtexRow);
    // The same port 4 that row 1 just accepted is refused here, so the rule depends on the row and
    // not on the port alone. After the refusal both the box and the block are back at 0.
    form->cbPortSelect(4);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Port is set for BNWAS use.");
    EXPECT_EQ(boxes.Calls()[0].caption, "Not allowed selection !");
    EXPECT_EQ(form->cbPort->currentIndex(), 0);
    EXPECT_EQ(+B.sensor_port[SlotIndex(Slot::Navtex)], 0);
    form->cbPortSelect(6);
    EXPECT_EQ(boxes.Calls().back().text, "Port is set for alarm VDR use.");
    // A port that is accepted also switches the Navtex display on, and marks the settings as
    // changed.
    form->cbPortSelect(7);
    EXPECT_EQ(+B.sensor_port[SlotIndex(Slot::Navtex)], 7);
    EXPECT_EQ(+B.show_navtex, 1);
    EXPECT_TRUE(form->Changed);
}

TEST_F(SetupWindow, RatesAndKindsThroughTheInputTab)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.sensor_port[SlotIndex(Slot::AlarmControl)] = 5;
        b.sensor_id[SlotIndex(Slot::AlarmControl)] = kind::Digi;
        b.sensor_port[SlotIndex(Slot::TrackControl)] = 6;
        // Element 5 is COM 6. It starts at 38400 so that the fall to 4800 below is seen to come
        // from the choice of the autopilot.
        b.port_baud[5] = kRate38400;
    });
    Start();
    Tick();
    SelectRow(kAlarmRow);
    // While the row's kind is Digi the chosen rate is not taken: COM 5, element 4, stays at 4800.
    // Once the sentence is "ALF" the same choice is stored.
    form->cbBaudSelect(kRate38400);
    EXPECT_EQ(+B.port_baud[4], kRate4800);
    form->cbSentenceSelect(2);  // "ALF"
    form->cbBaudSelect(kRate38400);
    EXPECT_EQ(+B.port_baud[4], kRate38400);

    SelectRow(kTrackControlRow);
    // Choosing the type sets three things together: the stored type, the sensor's text and the
    // port's rate. "2025" brings COM 6 from 38400 to 4800, and "AP80" takes it back to 38400 in
    // the box and in the grid.
    form->cbSentenceSelect(0);  // "2025"
    EXPECT_EQ(+B.tc_ap_type, kApNP2025);
    EXPECT_EQ(form->edSensorText->text(), "Anschutz NP2025");
    EXPECT_EQ(win::LoadFixedText(B.sensor_txt[SlotIndex(Slot::TrackControl)], 21), "Anschutz NP2025");
    EXPECT_EQ(form->cbBaud->currentText(), "4800");
    EXPECT_EQ(+B.port_baud[5], kRate4800);
    form->cbSentenceSelect(3);  // "AP80"
    EXPECT_EQ(form->cbBaud->currentText(), "38400");
    EXPECT_EQ(form->sgInput->Cells(3, kTrackControlRow), "38400");
}

TEST_F(SetupWindow, TheInputTabShowsTheFieldsOfThePortKind)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.sensor_port[0] = 13;
        std::strcpy(b.tcp_adr[0], "0.0.0.0");
        b.tcp_port[0] = 10110;
        b.sensor_port[1] = 14;
        b.sensor_port[2] = kSfPort;
        b.sensor_port[SlotIndex(Slot::Camera)] = kSfPort;
    });
    Start();
    Tick();
    SelectRow(1);
    EXPECT_TRUE(form->rbUDP->isChecked());
    EXPECT_FALSE(form->edTcpIp->isEnabled());
    EXPECT_FALSE(form->cbBaud->isVisibleTo(form));
    EXPECT_TRUE(form->btnTestIp->isVisibleTo(form));
    EXPECT_EQ(form->edIpPort->text(), "10110");

    SelectRow(2);  // IP 2, the same address and port as IP 1: port 0
    form->rbUDPClick();
    form->edIpPort->setText("10110");
    // setText sends no key event, so the key handler is called by hand after the fields are
    // filled, here and below.
    form->edTcpIpKeyUp();
    EXPECT_EQ(+B.tcp_port[1], 0);
    EXPECT_EQ(form->edIpPort->text(), "0");
    form->rbTCP->setChecked(true);
    form->rbTCPClick();
    // Commas typed between the numbers are stored as dots.
    form->edTcpIp->setText("10,0,0,9");
    form->edIpPort->setText("10111");
    form->edTcpIpKeyUp();
    EXPECT_EQ(win::LoadFixedText(B.tcp_adr[1], 16), "10.0.0.9");
    EXPECT_EQ(+B.tcp_port[1], 10111);
    EXPECT_TRUE(form->lbNetworkRefused->text().isEmpty());
    // What is no address or no port is said and not stored.
    const struct {
        const char* address;
        const char* port;
        const char* said;
    } refused[] = {{"127.0.0.999", "10112", "Not stored: \"127.0.0.999\" is no address (n.n.n.n, n 0-255)."},
                   {"127.0.0", "10112", "Not stored: \"127.0.0\" is no address (n.n.n.n, n 0-255)."},
                   {"127.0.0.1", "7x000", "Not stored: \"7x000\" is no port (0-65535)."},
                   {"127.0.0.1", "70000", "Not stored: \"70000\" is no port (0-65535)."}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.address + std::string(" ") + c.port);
        form->edTcpIp->setText(c.address);
        form->edIpPort->setText(c.port);
        form->edTcpIpKeyUp();
        EXPECT_EQ(form->lbNetworkRefused->text().toStdString(), c.said);
        EXPECT_TRUE(form->lbNetworkRefused->isVisibleTo(form));
        // Compares the height the wrapped text needs at the label's width with the height it has;
        // a longer message would be cut off.
        EXPECT_LE(form->lbNetworkRefused->heightForWidth(form->lbNetworkRefused->width()),
                  form->lbNetworkRefused->height()) << "said in full";
        EXPECT_EQ(win::LoadFixedText(B.tcp_adr[1], 16), "10.0.0.9");
        EXPECT_EQ(+B.tcp_port[1], 10111);
    }
    form->edTcpIp->setText("127.0.0.1");
    form->edIpPort->setText("7000");
    form->edTcpIpKeyUp();
    EXPECT_TRUE(form->lbNetworkRefused->text().isEmpty());
    EXPECT_EQ(+B.tcp_port[1], 7000);
    emit form->edIpPort->editingFinished();
    // Both reasons at once; and a field left with a refused text gives the input back what it
    // had before the typing, not the valid text on the way ("10.0.0.25" of a "10.0.0.256").
    for (const char* typed : {"1", "10.0.0.2", "10.0.0.25", "10.0.0.256"}) {
        form->edTcpIp->setText(typed);
        form->edTcpIpKeyUp();
    }
    EXPECT_EQ(win::LoadFixedText(B.tcp_adr[1], 16), "10.0.0.25");
    form->edIpPort->setText("99999");
    form->edTcpIpKeyUp();
    EXPECT_EQ(form->lbNetworkRefused->text().toStdString(),
              "Not stored: \"10.0.0.256\" is no address (n.n.n.n, n 0-255), \"99999\" is no port (0-65535).");
    // Leaving the field restores the pair from the last finished edit, in the block as well as in
    // both fields, and the message gains a sentence that says so.
    emit form->edTcpIp->editingFinished();
    EXPECT_EQ(win::LoadFixedText(B.tcp_adr[1], 16), "127.0.0.1");
    EXPECT_EQ(+B.tcp_port[1], 7000);
    EXPECT_EQ(form->edTcpIp->text(), "127.0.0.1");
    EXPECT_EQ(form->edIpPort->text(), "7000");
    EXPECT_TRUE(form->lbNetworkRefused->text().endsWith(" The input keeps 127.0.0.1, port 7000."));
    EXPECT_LE(form->lbNetworkRefused->heightForWidth(form->lbNetworkRefused->width()), form->lbNetworkRefused->height());

    SelectRow(3);  // SF
    EXPECT_TRUE(form->pnSF->isVisibleTo(form));
    // Four characters are not stored. The six of "gp0001" are, in capitals. Row 3 is element 2 of
    // both arrays.
    form->edSFI->setText("gp00");
    form->edSFIKeyUp();
    EXPECT_EQ(core::IniGlobals.sensor_iec_sfi[2], "");
    form->edSFI->setText("gp0001");
    form->edSFIKeyUp();
    EXPECT_EQ(core::IniGlobals.sensor_iec_sfi[2], "GP0001");
    // The index is added to 60000, so 16 gives port 60016; index 0 is no port and stores 0.
    form->cbSfPortSelect(16);
    EXPECT_EQ(core::IniGlobals.sensor_iec_port[2], 60016);
    form->cbSfPortSelect(0);
    EXPECT_EQ(core::IniGlobals.sensor_iec_port[2], 0);

    SelectRow(kCameraRow);  // an equipment row offers no "SF"
    // A count of kSfPort means that the last index is kSfPort - 1. The stored kSfPort has no entry
    // in this row, so the box shows 0.
    EXPECT_EQ(form->cbPort->count(), kSfPort);
    EXPECT_EQ(form->cbPort->currentIndex(), 0);
}

TEST_F(SetupWindow, AScanEntryMakesASensorRowA450Input)
{
    WriteSettings({});
    Start();
    Tick();
    SelectRow(kCameraRow);
    // The camera is an equipment row, so the entry is ignored although its port and its SFI are
    // well formed.
    form->ApplyScanEntryToRow(60003, "GP0001", "HDT");
    EXPECT_EQ(+B.sensor_port[SlotIndex(Slot::Camera)], 0);
    SelectRow(2);  // "Position 2"
    form->ApplyScanEntryToRow(60003, "GP001", "GGA");  // five characters
    EXPECT_EQ(+B.sensor_port[1], 0);
    // One accepted entry sets the port, the SFI, the 450 port and the kind together. The grid then
    // shows the SFI in column 3, where a serial row shows its rate.
    form->ApplyScanEntryToRow(60003, "GP0001", "RMC");
    EXPECT_EQ(+B.sensor_port[1], kSfPort);
    EXPECT_EQ(core::IniGlobals.sensor_iec_sfi[1], "GP0001");
    EXPECT_EQ(core::IniGlobals.sensor_iec_port[1], 60003);
    EXPECT_EQ(+B.sensor_id[1], kind::PositionRMC);
    EXPECT_EQ(form->sgInput->Cells(3, 2), "GP0001");
}

TEST_F(SetupWindow, TheLogCollectsUpToItsLimit)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.sensor_port[0] = 2;
        b.sensor_id[0] = kind::GGA;
    });
    Start();
    Tick();
    SelectRow(1);
    TNmeaLog& log = *program->NmeaLog;
    form->btnLogClick();
    ASSERT_TRUE(log.isVisible());
    // "Sentences:" stands whole inside the window, beside the log, not over its scroll bar.
    EXPECT_GE(log.lbSentences->width(), log.lbSentences->sizeHint().width());
    EXPECT_TRUE(log.rect().contains(log.lbSentences->geometry()));
    EXPECT_FALSE(log.lbSentences->geometry().intersects(log.Memo1->geometry()));
    log.cbLinesChange(0);  // 10 lines
    EXPECT_EQ(log.LineLimit(), 10);
    EXPECT_EQ(log.Memo1->document()->firstBlock().text().left(13).toStdString(), "COM 2  4800 b");
    const std::string gga = WithNmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    // Twelve sentences are more than fit: the heading and the blank line take 2 of the 10 lines,
    // which leaves room for 8. The blank line is still block 1 afterwards, so a full log stops
    // taking lines and does not push out the oldest.
    for (int i = 0; i < 12; ++i) {
        lines.at(2)->Feed(gga);
        Tick();
    }
    EXPECT_EQ(log.LogLineCount(), 10);
    EXPECT_EQ(log.Memo1->blockCount(), 10);
    EXPECT_EQ(log.Memo1->document()->findBlockByNumber(1).text(), " ");
    log.ckRaw->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. It clears the log down
    // to its 2 heading lines.
    log.ckRawClick();
    EXPECT_EQ(log.LogLineCount(), 2);
    lines.at(2)->Feed(gga);
    Tick();
    // In raw mode the line end is written out as text, in place of the two characters cut from the
    // expected sentence.
    EXPECT_EQ(log.Memo1->document()->lastBlock().text().toStdString(),
              gga.substr(0, gga.size() - 2) + "<CR><LF>");
    log.cbLinesChange(6);  // a larger limit clears too
    EXPECT_EQ(log.LogLineCount(), 2);
    // Showing the window again puts the raw mode back to off.
    log.hide();
    log.show();
    EXPECT_FALSE(log.ckRaw->isChecked());
}

TEST_F(SetupWindow, LeavingTheNmeaPageEndsTheNetworkTestAndHidesThe450Window)
{
    QUdpSocket probe;
    // Binding to port 0 lets the system choose a free port. The probe is closed before the program
    // starts, since the network test has to bind the same number itself.
    probe.bind(QHostAddress::LocalHost, 0);
    const int udpPort = probe.localPort();
    probe.close();
    WriteSettings([udpPort](core::SettingsBlock_typ& b) {
        b.sensor_port[0] = 13;
        std::strcpy(b.tcp_adr[0], "0.0.0.0");
        b.tcp_port[0] = udpPort;
        b.sensor_port[1] = kSfPort;
    });
    Start();
    Tick();
    SelectRow(1);
    form->btnTestIpClick();
    EXPECT_EQ(form->WSocket1->State(), net::SocketState::wsListening);
    form->btnTestIpClick();  // a listening test stays
    EXPECT_EQ(form->WSocket1->State(), net::SocketState::wsListening);
    // Changing the page is enough to close the socket; the test button is not pressed again.
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    EXPECT_EQ(form->WSocket1->State(), net::SocketState::wsClosed);
    EXPECT_EQ(form->pnIp->FaceColor(), QColor(Qt::gray));

    form->PageControl1->setCurrentWidget(form->TabSheet1);
    // Row 2 holds the 450 input, and its button opens the 450 window.
    SelectRow(2);
    form->btnSfMoreClick(true);
    EXPECT_TRUE(program->Manage450Win->isVisible());
    // Below this window and wholly on the screen.
    const QRect screen = form->screen()->geometry();
    EXPECT_GE(program->Manage450Win->frameGeometry().top(), form->frameGeometry().bottom());
    EXPECT_LE(program->Manage450Win->frameGeometry().bottom(), screen.bottom());
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    EXPECT_FALSE(program->Manage450Win->isVisible());
}

// "Configure networks..." of the 450 window opens the network settings above that window, which
// stays on top of the others: the dialog stays on top as well, as that window's transient window
// (kept above it by the window manager), and its Lock, Save and Close row lies whole inside it.
TEST_F(SetupWindow, TheNetworkSettingsOpenAboveThe450WindowWithTheirButtonRowWhole)
{
    WriteSettings([](core::SettingsBlock_typ& b) { b.sensor_port[1] = kSfPort; });
    Start();
    Tick();
    SelectRow(2);
    form->btnSfMoreClick(true);
    ASSERT_TRUE(program->Manage450Win->isVisible());
    ASSERT_TRUE(program->Manage450Win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // click() emits the button's signal, so this also tests that the button is connected to the
    // dialog.
    program->Manage450Win->ButtonConfigureNet->click();
    netconfig::TNetConfigWin& dialog = *program->NetConfigWin;
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "under the 450 window";
    // A widget has no window handle until its native window exists; the next check dereferences
    // it.
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), program->Manage450Win->windowHandle())
        << "a click into the 450 window would cover it";
    for (const QPushButton* button : {dialog.ButtonLock, dialog.ButtonSave, dialog.ButtonClose}) {
        EXPECT_TRUE(button->isVisibleTo(&dialog)) << button->objectName().toStdString();
        // A button's geometry is relative to its parent, so it is compared with the dialog's own
        // rectangle and not with its place on the screen.
        EXPECT_TRUE(dialog.rect().contains(button->geometry()))
            << button->objectName().toStdString() << " " << button->geometry().bottom() << " in " << dialog.height();
    }
    // A second press keeps the one dialog shown.
    program->Manage450Win->ButtonConfigureNet->click();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SetupWindow, ClosingSavesEvenWhenNothingChanged)
{
    WriteSettings({});
    // With the file gone before the start, the keys found in it after the close must have been
    // written by this run.
    fs::remove(home / "Brisline.ini");
    Start();
    Tick();
    form->close();
    EXPECT_EQ(korvan::test::readFile(home / "dta4.res").size(), 20032u);
    EXPECT_TRUE(win::IniFile(home / "Brisline.ini").ValueExists("NmeaPort", "sensor_port_1"));
    // The stored caption has round brackets where the window's title has square ones.
    EXPECT_EQ(win::IniFile(home / "Brisline.ini").ReadString("Info", "Caption", ""),
              "KORVAN / Brisline ECS Setup,     local Ip: (10.0.0.5)");
}

}  // namespace
}  // namespace korvan::setup
