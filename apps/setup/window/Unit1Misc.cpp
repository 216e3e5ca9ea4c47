// The "Chart Installation / Misc" page, apart from its chart databases: the chart handling
// choice, "Configure RTZ Route Transfer", the chart engine's database tool, the two display
// monitor programs and the monitor's colour calibration status and manual calibration file.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <filesystem>
#include <string>
#include <system_error>

#include "apps/setup/calibration/ColorCalibration.h"
#include "apps/setup/window/SetupManager.h"
#include "apps/setup/settings/SetupValues.h"
#include "apps/setup/window/FormControls.h"
#include "apps/setup/window/OutsidePrograms.h"
#include "apps/setup/window/Rtzconfigunit.h"
#include "apps/setup/window/Unit1.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"

namespace korvan::setup {

namespace {

// A reference to the shared settings block, not a copy, so the port and rate read below are
// whatever the block holds at that moment.
core::SettingsBlock_typ& B = core::SettingsBlock;

constexpr int kMonitorSlot = SlotIndex(Slot::MonitorControl);
// port_baud holds a position in a list of rates rather than the rate itself. Position 4 is the
// only one told apart here.
constexpr int kRate19200Index = 4;
constexpr const char* kErrorCaption = "Error Encountered";

// Gives the COM port number counted from 1. It is not checked here: RunMonitorProgram and
// TabSheet1Show test it against 1 to kComPorts before they use it as an index.
int MonitorPort() { return B.sensor_port[kMonitorSlot]; }
// The port must already be known to be 1 or higher, because it is turned into a zero-based index.
// Port 3 reads port_baud[2]: the value 4 there gives 19200, any other value gives 9600.
int MonitorRate(int port) { return B.port_baud[static_cast<std::size_t>(port - 1)] == kRate19200Index ? 19200 : 9600; }

}  // namespace

void TForm1::BuildMiscPage()
{
    QWidget* t = TabSheet3;
    auto* charts = Named(new QGroupBox(" Chart handling ", t), "gbCharts", QRect(8, 440, 420, 60));
    rbCMapCharts = Named(new QRadioButton("C-Map chart handling", charts), "rbCMapCharts", QRect(12, 26, 160, 22));
    rbCMapCharts->setChecked(true);
    rbNavtorCharts = Named(new QRadioButton("Navtor chart handling", charts), "rbNavtorCharts", QRect(180, 26, 160, 22));
    // The chart handling stays C-Map's: its two buttons, and so their group, are never shown.
    charts->hide();
    // Its parent is the page and not the chart handling group, so hiding that group leaves this
    // button in view.
    btnConfigRTZTransfer = Named(new QPushButton("Configure RTZ Route Transfer", t), "btnConfigRTZTransfer",
                                 QRect(8, 512, 240, 30));
    auto* tools = Named(new QGroupBox(" Chart tools ", t), "gbTools", QRect(440, 8, 420, 80));
    btnStartGeoDBAdmin = Named(new QPushButton("Start C-Map GeoDatabase Administrator", tools), "btnStartGeoDBAdmin",
                               QRect(12, 22, 300, 30));
    lbChartToolMissing = Named(new QLabel(tools), "lbChartToolMissing", QRect(12, 55, 396, 20));
    gbMonitor = Named(new QGroupBox(" Monitor Calibration and Test ", t), "gbMonitor", QRect(440, 90, 420, 260));
    // Only the height differs between the three buttons: 26, 62 and 98 leave a gap of 6 pixels
    // between buttons 30 high. The lambda reads gbMonitor when it is called, so the group has to
    // exist by then.
    const auto button = [this](const char* text, const char* name, int y) {
        return Named(new QPushButton(text, gbMonitor), name, QRect(12, y, 396, 30));
    };
    btnMonitorMenu = button("Monitor Connection Tests...", "btnMonitorMenu", 26);
    btnMonitorDump = button("Identify Monitor and Load Automatic Calibration", "btnMonitorDump", 62);
    btnNewColorFiles = button("Manual Calibration: Load Calibration File...", "btnNewColorFiles", 98);
    Caption(gbMonitor, "Calibration Name:", 12, 144);
    lbCalibrationName = Named(new QLabel(gbMonitor), "lbCalibrationName", QRect(140, 144, 268, 18));
    Caption(gbMonitor, "Monitor Type:", 12, 168);
    lbMonitorType = Named(new QLabel(gbMonitor), "lbMonitorType", QRect(140, 168, 268, 18));
    pnCalibrationStatus = Named(new vcl::Panel(gbMonitor), "pnCalibrationStatus", QRect(12, 196, 396, 48));
    pnCalibrationStatus->SetBevelOuter(vcl::Bevel::Lowered);

    // clicked comes from the user and not from setChecked, so the preset C-Map choice above does
    // not mark the settings changed.
    connect(rbCMapCharts, &QRadioButton::clicked, this, &TForm1::rbNavtorChartsClick);
    connect(rbNavtorCharts, &QRadioButton::clicked, this, &TForm1::rbNavtorChartsClick);
    connect(btnConfigRTZTransfer, &QPushButton::clicked, this, &TForm1::btnConfigRTZTransferClick);
    connect(btnStartGeoDBAdmin, &QPushButton::clicked, this, [this] { btnStartGeoDBAdminClick(); });
    connect(btnMonitorMenu, &QPushButton::clicked, this, &TForm1::btnMonitorMenuClick);
    connect(btnMonitorDump, &QPushButton::clicked, this, &TForm1::btnMonitorDumpClick);
    connect(btnNewColorFiles, &QPushButton::clicked, this, [this] { btnNewColorFilesClick(); });
}

// Both chart handling buttons (the C-Map one too) only mark the settings changed.
void TForm1::rbNavtorChartsClick() { Changed = true; }

void TForm1::btnConfigRTZTransferClick()
{
    if (links_.rtzConfig != nullptr) links_.rtzConfig->show();
}

// Both programs get the same arguments. Only the second call asks for the calibration status to be
// read again afterwards.
void TForm1::btnMonitorMenuClick() { RunMonitorProgram("SComKorvan.exe", false); }
void TForm1::btnMonitorDumpClick() { RunMonitorProgram("CSComKorvan.exe", true); }

// An empty path stands for "no chart engine", whether the setup manager is absent or its key path
// is empty. Callers test for empty before they build a path from it.
std::filesystem::path TForm1::ChartEngineFolder() const
{
    return links_.setupManager != nullptr ? std::filesystem::path(links_.setupManager->m_sKeyPath) : std::filesystem::path();
}

// Gives a path only if the file is there now, otherwise an empty one. Nothing is cached, so a
// Chart Manager installed while the window is open is found at the next page change or click.
std::filesystem::path TForm1::ChartManagerPath() const
{
    const std::filesystem::path engine = ChartEngineFolder();
    if (engine.empty()) return {};
    std::error_code ec;
    const std::filesystem::path manager = win::ResolveNoCase(engine, "System/ChartManager.exe");
    // The error_code form does not throw: a folder that cannot be read counts as no Chart Manager.
    return std::filesystem::is_regular_file(manager, ec) ? manager : std::filesystem::path();
}

// Brings the page up to date each time it is shown, since the installed tools, the settings and
// the calibration may have changed meanwhile.
void TForm1::TabSheet3Show()
{
    // Only the database sub-page in front is refreshed.
    if (PagesDB->currentWidget() == TabDBMain) TabDBMainShow();
    else TabDBDBShow();
    btnStartGeoDBAdmin->setText(ChartManagerPath().empty() ? "Start C-Map GeoDatabase Administrator"
                                                           : "Start C-Map Chart Manager");
    // A tool that is not installed cannot be started: the button says so instead of failing.
    const std::string missing = ChartToolMissing();
    btnStartGeoDBAdmin->setEnabled(missing.empty());
    lbChartToolMissing->setText(QString::fromStdString(missing));
    lbChartToolMissing->setVisible(!missing.empty());
    // Inhibiting hides the whole group, but the status below it is still read and filled in.
    gbMonitor->setVisible(!Values.InhibitMCaT);
    ShowMonitorCalibrationStatus();
    UpdateMonitorTestButtons();
}

// An empty result means that a tool can be started; any other result is the text for the label.
// The Chart Manager alone is enough, and GDBAdmin.exe is looked for only when it is absent.
std::string TForm1::ChartToolMissing() const
{
    const std::filesystem::path engine = ChartEngineFolder();
    if (engine.empty()) return "Not available: no chart engine is installed.";
    if (!ChartManagerPath().empty()) return {};
    std::error_code ec;
    if (std::filesystem::is_regular_file(win::ResolveNoCase(engine, "System/GDBAdmin.exe"), ec)) return {};
    return "Not available: no GeoDatabase Administrator is installed.";
}

void TForm1::btnStartGeoDBAdminClick()
{
    // Looked up once, so that the question, the program started and the error message all speak of
    // the same tool.
    const std::filesystem::path manager = ChartManagerPath();
    const std::string tool = manager.empty() ? "C-Map GeoDatabase Administrator" : "C-Map Chart Manager";
    if (vcl::ShowMessageBox("We recommend that you use the KORVAN Setup program to install chart Databases. \n\n"
                            "Continue starting " + tool + "?",
                            "Attention", vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL) != vcl::IDYES)
        return;
    const std::filesystem::path engine = ChartEngineFolder();
    // The Chart Manager goes before the GeoDatabase Administrator. With no engine folder the
    // target stays empty, and the test below reports that with the same message as a failed start.
    const std::filesystem::path target =
        !manager.empty() ? manager : engine.empty() ? std::filesystem::path() : win::ResolveNoCase(engine, "System/GDBAdmin.exe");
    if (target.empty() || !StartDetached(target, engine))
        vcl::ShowMessageBox("Could not start " + tool + ".", kErrorCaption, vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_TASKMODAL);
}

// Lends the monitor's serial line to an outside program. The line is closed, marked closed and
// noted as lent before the program starts. A port outside 1 to kComPorts, such as 0, ends the call
// before anything is closed.
void TForm1::RunMonitorProgram(const char* program, bool identify)
{
    const int port = MonitorPort();
    if (port < 1 || port > kComPorts) return;
    // The program needs the monitor's line alone; the page change back to "Nmea Data" opens it
    // again.
    TestReader->CloseComPort(port - 1);
    PortOpen[static_cast<std::size_t>(port - 1)] = false;
    monitorPortLent_ = true;
    // The program receives the port number counted from 1 and the rate, for example "3" and
    // "19200", whereas the reader above was given the zero-based 2.
    RunAndWait(Folder(), program, {std::to_string(port), std::to_string(MonitorRate(port))});
    if (identify) ShowMonitorCalibrationStatus();
}

// Counterpart of RunMonitorProgram: opens the line again once, however many programs were run on
// it. While the monitor has no valid port the flag stays set, and a later showing of the page
// tries again.
void TForm1::TabSheet1Show()
{
    const int port = MonitorPort();
    if (!monitorPortLent_ || port < 1 || port > kComPorts) return;
    monitorPortLent_ = false;
    ReopenLivePort(port - 1);
}

void TForm1::ShowMonitorCalibrationStatus()
{
    const CalibrationStatus s = ReadCalibrationStatus(win::ResolveNoCase(Folder(), "Color"), MonitorPort());
    lbCalibrationName->setText(QString::fromStdString(s.name));
    lbMonitorType->setText(QString::fromStdString(s.displayType));
    // Red and yellow are matched by name; every other status colour is shown as green.
    pnCalibrationStatus->SetColor(s.colour == StatusColour::Red      ? QColor(Qt::red)
                                  : s.colour == StatusColour::Yellow ? QColor(Qt::yellow)
                                                                     : QColor(0, 255, 0));
    // The same panel serves one status after another, so the normal text colour has to be set
    // back, or yellow text would stay on from an earlier status.
    if (s.yellowText)
        pnCalibrationStatus->SetFontColor(Qt::yellow);
    else
        pnCalibrationStatus->SetFontColor(palette().color(QPalette::WindowText));
    pnCalibrationStatus->SetCaption(QString::fromStdString(s.text));
}

void TForm1::btnNewColorFilesClick()
{
    std::error_code ec;
    const std::filesystem::path colour = win::ResolveNoCase(Folder(), "Color");
    // The result is not used: create_directories also returns false when the folder already
    // exists. The is_directory test that follows decides.
    std::filesystem::create_directories(colour, ec);
    if (!std::filesystem::is_directory(colour, ec)) {
        vcl::ShowMessageBox("Color Calibration directory does not exist, and setup was unable to create it.",
                            kErrorCaption, vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_TASKMODAL);
        return;
    }
    vcl::FileDialogRequest request;
    request.filter = "Color Calibration File (*.czp)|*czp";
    request.title = "Locate the new Color Calibration File and click OPEN.";
    request.fileMustExist = true;
    const std::optional<std::string> chosen = vcl::FileDialogService().Open(request);
    // Without a chosen file the question is not asked, and nothing is installed unless the answer
    // is Yes.
    if (chosen && vcl::ShowMessageBox("This will overwrite the current color calibration files. Are you sure?",
                                      "Attention", vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL) == vcl::IDYES) {
        if (links_.setupManager->InstallColorCalibration(*chosen))
            vcl::ShowMessageBox("The color calibration files have been updated.", "Completed",
                                vcl::MB_OK | vcl::MB_ICONINFORMATION | vcl::MB_TASKMODAL);
        else
            vcl::ShowMessageBox("Setup was unable to install the color calibration file. Send it to Sorna AS for diagnosis.",
                                kErrorCaption, vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_TASKMODAL);
    }
    // Reached after a cancelled or failed installation too, so the panel shows what the folder
    // holds in each case.
    ShowMonitorCalibrationStatus();
}

}  // namespace korvan::setup
