// The main window's life: the show that loads the settings and sets the caption, the 100 ms
// timer whose first tick finishes the start-up and whose every tick drives the live test, and
// the close.

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <string>

#include "apps/setup/settings/SetupValues.h"
#include "apps/setup/window/Unit1.h"
#include "core/settings/SettingsBlock.h"
#include "iec450/Manage450Win.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

constexpr int kControlUnitSlot = SlotIndex(Slot::ControlUnit);
constexpr int kMonitorQueryCommand = 19;

}  // namespace

// Returns a function rather than a list, so the interfaces are read at each call. Interfaces that
// are down or loopback are passed over, and only IPv4 addresses are taken.
HostAddressLookup SystemHostAddresses()
{
    return []() -> std::optional<std::vector<std::string>> {
        std::vector<std::string> addresses;
        for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
            if (!(nic.flags() & QNetworkInterface::IsUp) || (nic.flags() & QNetworkInterface::IsLoopBack)) continue;
            for (const QNetworkAddressEntry& e : nic.addressEntries())
                if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) addresses.push_back(e.ip().toString().toStdString());
        }
        // A host without a network knows only its loopback address.
        if (addresses.empty()) addresses.push_back("127.0.0.1");
        return addresses;
    };
}

// Puts each address in its own brackets after the main caption. A loopback address is replaced by
// the text about the missing connection.
std::string CaptionForAddresses(const std::vector<std::string>& addresses)
{
    std::string caption = std::string(kMainCaption) + ",     local Ip:";
    for (const std::string& a : addresses)
        caption += " [" + (a.find("127.0.0.1") != std::string::npos ? std::string("No network connection!") : a) + "]";
    return caption;
}

// With asShowEvent false only the settings are loaded again; the window's place, the caption and
// the timers stay as they are.
void TForm1::FormShow(bool asShowEvent)
{
    LoadSetupSettings();
    if (!asShowEvent) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres by the outer frame: on a screen 1920 wide, a frame of 900 starts 510 from the
        // left edge.
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
    if (links_.hostAddresses) {
        // An empty result leaves the window title as it was.
        if (const auto addresses = links_.hostAddresses()) {
            setWindowTitle(QString::fromStdString(CaptionForAddresses(*addresses)));
            // Without a network the first other station cannot be reached: its address turns red.
            const bool loopback = std::any_of(addresses->begin(), addresses->end(),
                                              [](const std::string& a) { return a.find("127.0.0.1") != std::string::npos; });
            if (loopback) {
                QPalette red = edExportIp[0]->palette();
                red.setColor(QPalette::Base, Qt::red);
                edExportIp[0]->setPalette(red);
            }
        }
    }
    Values.caption = windowTitle().toStdString();
    // Reset after the loading, so that filling the controls does not count as a change by the
    // user.
    Changed = false;
    // Started once the settings are loaded, since the first tick reads the port numbers from them.
    Timer1->start();
    if (links_.manage450 != nullptr && links_.manage450->PcapLoaded) links_.manage450->Timer1Sec->start();
}

void TForm1::LoadSetupSettings()
{
    // The qualifier picks the free function; inside the class the plain name would find this
    // method.
    setup::LoadSetupSettings(Folder(), settingsHooks_);
    LocalTestAddress = Values.furuno_net_own_ip;
    // A page shown by the program is no page switch of the user's: it saves nothing.
    switchingPages_ = true;
    PageControl1->setCurrentWidget(TabSheet1);
    PageControl2->setCurrentWidget(TabInput);
    switchingPages_ = false;
    ShowSettingsInControls();
}

void TForm1::SaveSetupSettings()
{
    Values.caption = windowTitle().toStdString();
    // Must precede the save, because the values still held only in the boxes are copied here.
    StoreShipDataFields();
    setup::SaveSetupSettings(Folder(), settingsHooks_);
}

void TForm1::ShowSettingsInControls()
{
    FillInputGrid();
    ShowShipDataPage();
    ShowTrackControlPage();
}

// One pass of the live test: lamps off, ports read, network text and queues handled, grid updated.
// Clearing the lamps first makes a lamp lit by a line last one tick unless the next tick brings
// another.
void TForm1::Timer1Timer()
{
    if (!FirstTickDone) FirstTick();

    for (int p = 0; p < kComPorts; ++p) {
        if (LampLit[static_cast<std::size_t>(p)]) {
            LampLit[static_cast<std::size_t>(p)] = false;
            Lamp[static_cast<std::size_t>(p)]->SetParentColor();
        }
    }
    for (int p = 0; p < kComPorts; ++p) {
        if (!PortOpen[static_cast<std::size_t>(p)]) continue;
        switch (TestReader->ReadTestComPort(p)) {
        case PortRead::LineEnd:
            LampLit[static_cast<std::size_t>(p)] = true;
            Lamp[static_cast<std::size_t>(p)]->SetColor(QColor(0, 255, 0));
            break;
        case PortRead::Vanished:
            // A port that has vanished is not read again on later ticks; its lamp stays grey.
            PortOpen[static_cast<std::size_t>(p)] = false;
            Lamp[static_cast<std::size_t>(p)]->SetColor(Qt::gray);
            break;
        case PortRead::Idle: break;
        }
    }
    TestReader->SetNetworkText(WSocket1->TakeCollectedText());
    // Repeated until the reader reports nothing more, so all text collected since the last tick is
    // handled in this one.
    while (TestReader->ReadTestNetworkText()) {
    }
    TestReader->ReadTest450Queues(links_.manage450);

    bool refill = false;
    if (PageControl1->currentWidget() == TabSheet1) {
        for (std::size_t r = 0; r < kInputRows; ++r) {
            // A reference, so the countdown below works on the reader's own count. A count at
            // kLampLit turns the row on, and the step from 1 to 0 turns it off. If the count is
            // set back to kLampLit before that, the row stays on without a refill.
            int& count = TestReader->LampCount[r];
            if (count == kLampIdle) continue;
            if (count == kLampLit && !RowReceiving[r]) RowReceiving[r] = refill = true;
            const int before = count--;
            if (before == 1 && RowReceiving[r]) {
                RowReceiving[r] = false;
                refill = true;
            }
        }
    }
    if (ControlUnit.Loaded() && B.sensor_port[kControlUnitSlot] != kNoPort) {
        const bool connected = ControlUnit.GetStat() == kControlUnitConnected;
        // Rows are numbered from 1 here and the flags from 0.
        bool& flag = RowReceiving[kControlUnitRow - 1];
        if (flag != connected) {
            flag = connected;
            refill = true;
        }
    }
    // The grid is filled at most once a tick, and only if a row changed state.
    if (refill) FillInputGrid();

    if (--SecondCounter <= 0) {
        // Ten ticks of 100 ms make the part below run about once a second.
        SecondCounter = 10;
        TestReader->SendMonitorQuery(kMonitorQueryCommand);
        const bool ready = links_.manage450 != nullptr && links_.manage450->InputReady;
        const QColor wanted = ready ? QColor::fromRgb(kCreamRgb) : pnTest->palette().color(QPalette::Button);
        // The colour is set only when it differs.
        if (pnTest->FaceColor() != wanted) {
            if (ready)
                pnTest->SetColor(wanted);
            else
                pnTest->SetParentColor();
        }
    }
}

void TForm1::FirstTick()
{
    // Set before the work, so that a tick arriving during the start-up cannot begin it a second
    // time.
    FirstTickDone = true;
    QCursor::setPos(mapToGlobal(QPoint(480, 420)));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The control unit's port stays with its keyboard driver.
    const int controlUnitPort = B.sensor_port[kControlUnitSlot];
    for (int p = 0; p < kComPorts; ++p) {
        // Port numbers in the settings count from 1, p from 0. The test stops at the first false
        // half, so OpenComPort is not called for the control unit's port.
        const bool open = p + 1 != controlUnitPort && TestReader->OpenComPort(p);
        PortOpen[static_cast<std::size_t>(p)] = open;
        if (!open) Lamp[static_cast<std::size_t>(p)]->SetColor(Qt::gray);
    }
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), true);
    ckHdtAlarm->setEnabled(false);
    // "Show Track Course as CTS" is ticked and locked; its click stores it.
    ckCTSTrackCourse->setChecked(true);
    ckCTSTrackCourse->setEnabled(false);
    Values.track_course_as_cts = true;
    Changed = true;
    if (links_.drivers != nullptr) ControlUnit.Load(*links_.drivers);
    // Needs the results of the port loop above, as it looks up PortOpen.
    UpdateMonitorTestButtons();
    QGuiApplication::restoreOverrideCursor();
    ShowSettingsInControls();
    sgInput->SetRow(2);
    // Going by way of row 2 makes this a change of row even if row 1 was selected before.
    sgInput->SetRow(1);
    sgInput->SetColor(QColor::fromRgb(kCreamRgb));
    pnTest->SetColor(QColor::fromRgb(kCreamRgb));
}

void TForm1::UpdateMonitorTestButtons()
{
    const int monitorPort = B.sensor_port[SlotIndex(Slot::MonitorControl)];
    // The range is tested before the index is used. Port 3 looks at PortOpen[2]; a number outside
    // 1 to kComPorts leaves both buttons disabled.
    const bool held = monitorPort >= 1 && monitorPort <= kComPorts && PortOpen[static_cast<std::size_t>(monitorPort - 1)];
    btnMonitorMenu->setEnabled(held);
    btnMonitorDump->setEnabled(held);
    CloseNetworkTest();
    SetIpLamp(IpLamp::Grey);
}

bool TForm1::FormCloseQuery()
{
    CloseNetworkTest();
    return true;
}

void TForm1::FormClose()
{
    // Stopped first, so no tick reads a port while the ports are being closed.
    Timer1->stop();
    SaveSetupSettings();
    // The backup follows the save, so the settings are already written when it is made.
    if (links_.setupManager != nullptr) WriteBackupAtClose();
    for (int p = 0; p < kComPorts; ++p) {
        TestReader->CloseComPort(p);
        PortOpen[static_cast<std::size_t>(p)] = false;
    }
    const int controlUnitPort = B.sensor_port[kControlUnitSlot];
    // The control unit gets its port number only after the test ports are closed, and only if its
    // driver is loaded, a port is set and its status is not 0.
    if (ControlUnit.Loaded() && controlUnitPort != kNoPort && ControlUnit.GetStat() != 0)
        ControlUnit.PutSPort(controlUnitPort);
}

}  // namespace korvan::setup
