#pragma once
// The Setup program's main window "KORVAN / Brisline ECS Setup": a fixed 885 x 636 dialog
// with the pages "Nmea Data" (the inputs grid, the "Input" and "Output" tabs, the test panel
// with its lines and port lamps), the ship particulars page, "Chart Installation / Misc" and
// "Track Control". Its show loads the settings, its 100 ms timer's first tick finishes the start-up
// (the serial ports opened for the live test, the control-unit driver loaded, the grid filled)
// and every tick drives the live test; its close saves, backs up, releases the ports and hands
// the control unit's port back to its driver.

#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/setup/SetupMessages.h"
#include "apps/setup/databases/DatabaseTexts.h"
#include "apps/setup/databases/MediumDrives.h"
#include "apps/setup/live/ControlUnitLink.h"
#include "apps/setup/live/NetworkTest.h"
#include "apps/setup/live/SerialTestReader.h"
#include "apps/setup/live/TestLines.h"
#include "apps/setup/outputs/OutputRules.h"
#include "apps/setup/settings/SetupSettings.h"
#include "apps/setup/ship/ShipDataRules.h"
#include "apps/setup/window/Nmeatest.h"
#include "iec450/Manage450SetupNeeds.h"
#include "platform/vcl/UpDown.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;

namespace korvan::core {
class DriverLibraryLoader;
}
namespace korvan::iec450 {
class TManage450Win;
}
namespace korvan::vcl {
class Panel;
class StringGrid;
class UpDown;
}  // namespace korvan::vcl

namespace korvan::setup {

class SetupManager;
class TWaitWin;
class TRTZConfigWin;
class ShipDiagram;

// The caption's design text, kept when the host's addresses cannot be found.
inline constexpr const char* kMainCaption = "KORVAN / Brisline ECS Setup";
// Cream, the colour of the grid and the test panel while the live test runs.
inline constexpr unsigned kCreamRgb = 0xFFFBF0;

// The host's IPv4 addresses for the caption; none when they cannot be found. A host without a
// network has only its loopback address.
using HostAddressLookup = std::function<std::optional<std::vector<std::string>>()>;
HostAddressLookup SystemHostAddresses();

// The caption for these addresses: the design text, ",     local Ip:" and " [address]" for
// each, "No network connection!" in place of a loopback address.
std::string CaptionForAddresses(const std::vector<std::string>& addresses);

// The windows and services the main window works with, made by the program's composition root.
struct TForm1Links {
    TNmeaLog* nmeaLog = nullptr;
    iec450::TManage450Win* manage450 = nullptr;
    TWaitWin* waitWin = nullptr;
    TRTZConfigWin* rtzConfig = nullptr;
    SetupManager* setupManager = nullptr;
    core::DriverLibraryLoader* drivers = nullptr;
    SerialOpener serialPorts;
    HostAddressLookup hostAddresses;
    // Names of what is still missing.
    std::vector<std::string> Missing() const;
};

class TForm1 : public QWidget,
               public TestPanelForReader,
               public NetworkTestPanel,
               public MainWindowForNmeaLog {
public:
    TForm1();
    ~TForm1() override;

    void Connect(TForm1Links links);

    // Pages.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;   // "Nmea Data"
    QWidget* TabSheet2;   // the ship particulars page
    QWidget* TabSheet3;   // "Chart Installation / Misc"
    QWidget* TabSheet4;   // "Track Control"
    QTabWidget* PageControl2;
    QWidget* TabInput;
    QWidget* TabOutput;
    // The inputs grid and the "Input" tab.
    vcl::StringGrid* sgInput;
    QComboBox* cbInputType;
    QComboBox* cbSentence;
    QComboBox* cbPort;
    QLabel* lbBaud;
    QComboBox* cbBaud;
    QLineEdit* edSensorText;
    QRadioButton* rbTCP;
    QRadioButton* rbUDP;
    QButtonGroup* TcpUdpGroup;
    QLabel* lbTcpIp;
    QLineEdit* edTcpIp;
    QLabel* lbIpPort;
    QLabel* lbNetworkRefused;  // why the typed address or port was not stored
    QLineEdit* edIpPort;
    QPushButton* btnTestIp;
    QWidget* pnSF;
    QComboBox* cbSfPort;
    QLineEdit* edSFI;
    QToolButton* btnSfMore;
    // The test panel, its lines and lamps.
    vcl::Panel* pnTest;
    std::array<QLabel*, TestLines::kLines> Tx{};  // Tx1 .. Tx15
    QPushButton* btnClear;
    QPushButton* btnLog;
    std::array<vcl::Panel*, kComPorts> Lamp{};    // COM 1 .. COM 12
    vcl::Panel* pnIp;  // the "Ip" lamp of the network test
    QTimer* Timer1;

    // The ship data page (the tab TabSheet2).
    std::vector<vcl::UpDown*> ShipUpDowns;  // in the order of PlainShipValues()
    vcl::UpDown* udDepthMin;
    vcl::UpDown* udDepthMax;
    vcl::UpDown* udSafeDepth;
    vcl::UpDown* udTransducer;
    QLineEdit* edDepthMin;
    QLineEdit* edDepthMax;
    QLineEdit* edSafeDepth;
    QLineEdit* edTransducer;
    QComboBox* cbMenu;
    QCheckBox* ckBackward;
    QCheckBox* ckHarbour;
    QCheckBox* ckHdtAlarm;
    QCheckBox* ckRemoteSilence;
    QCheckBox* ckTrueRadar;
    QCheckBox* ckConningRadar;
    QCheckBox* ckWpAccess;
    QCheckBox* ckUnit3;
    QPushButton* btnEraseTrack;
    QPushButton* btnReadDefaults;
    ShipDiagram* Diagram;
    std::array<QLineEdit*, 2> edExportName{};
    std::array<QLineEdit*, 2> edExportIp{};
    vcl::UpDown* udEcdisId;
    QLineEdit* edEcdisId;
    QLineEdit* edMmsi;
    QLineEdit* edName;
    QLineEdit* edAisPassword;
    QCheckBox* ckVideo;
    QComboBox* cmbVideoProtocol;
    QComboBox* cbVideoSource;
    QCheckBox* ckCTSTrackCourse;
    // The "Output" tab.
    std::array<QListWidget*, 4> OutputList{};  // "APB", "RMB", "RMC", "WPL+RTE"
    QComboBox* cbVdrPort;
    QComboBox* cbInsPort;
    QComboBox* cbBnwasPort;
    QComboBox* cbBnwasMode;
    QCheckBox* ckConningServer;
    FreePorts FreeForOutput{};  // as the "Output" tab last showed them
    // The "Track Control" page.
    std::vector<QSpinBox*> TrackSpins;  // in the order of TrackSpinRows()
    QComboBox* cbLaneDelta;
    QComboBox* cbWpWarning;
    QLabel* lbCourseDiff;
    QSpinBox* seCourseDiffAlertLimit;
    QCheckBox* ckAW;
    std::array<QLabel*, 5> AutopilotLabel{};
    QGroupBox* gb2025;
    QLineEdit* edRotMax;
    vcl::UpDown* udRotMax;
    QGroupBox* gbNP5500;
    QComboBox* cbNP5500Version;
    QComboBox* cbGGAoutport;

    // The "Chart Installation / Misc" page.
    QRadioButton* rbCMapCharts;
    QRadioButton* rbNavtorCharts;
    QPushButton* btnConfigRTZTransfer;
    QPushButton* btnStartGeoDBAdmin;
    QLabel* lbChartToolMissing;  // why the chart engine's tool cannot be started here
    QGroupBox* gbMonitor;
    QPushButton* btnMonitorMenu;
    QPushButton* btnMonitorDump;
    QPushButton* btnNewColorFiles;
    QLabel* lbCalibrationName;
    QLabel* lbMonitorType;
    vcl::Panel* pnCalibrationStatus;

    // The chart database pages, the left half of "Chart Installation / Misc": the main page
    // with the installation status and "Copy", and the page that reads a medium or picks an
    // installed database and runs one operation on it.
    QStackedWidget* PagesDB;
    QWidget* TabDBMain;
    QLabel* imgDBInstalled;
    QLabel* lbDBStatus;
    QPushButton* btnInstallMaps;
    QWidget* TabDBDB;
    QLabel* lbDBCaption;   // "Read Chart Database CD" or "Select a Database"
    QLabel* lbDBHint;      // "Select the CD-ROM drive." or "Select an installed chart database."
    QComboBox* DriveSelect;
    QPushButton* btnDBOverride;
    QLabel* lbInstalledDBs;
    QListWidget* ListInstalledDBs;
    QLabel* lbDBFound;      // "Found: World(12)"
    QLabel* imgDBValid;
    QLabel* imgDBError;
    QLabel* lbDBFoundText;  // how the database compares with the installed ones
    QLabel* lbAlternatives;
    QFrame* DBDivider;
    // The options, indexed by SetupOperation, each with its text under it.
    std::array<QRadioButton*, 4> DBOption{};
    std::array<QLabel*, 4> DBOptionText{};
    QPushButton* btnDBExecute;
    QPushButton* btnReturn;
    char CurrentDrive = 0;          // 0: none chosen
    bool DBSelectionMode = false;   // the installed list is a choice of its own

    // State.
    bool Changed = false;
    std::array<bool, kComPorts> PortOpen{};
    std::array<bool, kComPorts> LampLit{};
    std::array<bool, kInputRows> RowReceiving{};
    std::array<bool, kInputRows> RowConflict{};
    std::chrono::steady_clock::time_point LastKeyTime;
    int CurrentSlot = 1;   // slot of the selected row
    int CurrentRow = 1;    // grid row 1-25
    bool FirstTickDone = false;
    int SecondCounter = 10;
    std::unique_ptr<SerialTestReader> TestReader;
    std::unique_ptr<NetworkTest> WSocket1;
    TestLines TestPanelLines;
    ControlUnitLink ControlUnit;

    // Start-up and close.
    void FormShow(bool asShowEvent);
    void LoadSetupSettings();
    void SaveSetupSettings();
    void ShowSettingsInControls();
    void Timer1Timer();
    bool FormCloseQuery();
    void FormClose();
    void UpdateMonitorTestButtons();
    // The test panel.
    void btnClearClick();
    void ShowTestSentence(const std::string& sentence) override;
    void ShowLineErrors(const std::string& text) override;
    // The inputs grid and the "Input" tab.
    void FillInputGrid();
    void sgInputDrawCell(QPainter& canvas, int col, int row, const QRect& rect, bool selected);
    void sgInputSelectCell(int col, int row, bool& canSelect);
    void cbInputTypeChange();
    void cbSentenceSelect(int index);
    void cbPortSelect(int index);
    void cbBaudSelect(int index);
    void edSensorTextKeyUp();
    void FormMouseWheel(int delta);
    void btnLogClick();
    void LayoutInputTab();
    // The network and IEC 61162-450 fields.
    void edTcpIpKeyUp();
    void rbTCPClick();
    void rbUDPClick();
    void rbUDPMouseUp();
    void cbSfPortSelect(int index);
    void edSFIKeyUp();
    void btnSfMoreClick(bool down);
    void TabSheet1Hide();
    void ApplyScanEntryToRow(int32_t port, const std::string& sfi, const std::string& sentence);
    void btnTestIpClick();
    // The ship data page (the tab TabSheet2).
    void ShowShipDataPage();
    void DrawShipDiagram();
    void DepthBoxKeyUp(QLineEdit* box, vcl::UpDown* upDown, bool wholeMetres);
    void cmbVideoProtocolChange(int protocol);
    void edDepthMinKeyUp();
    void edDepthMaxKeyUp();
    void edSafeDepthKeyUp();
    void udEcdisIdChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void edEcdisIdChange(const QString& text);
    void edMmsiChange();
    void edNameChange();
    void edAisPasswordChange(const QString& text);
    void ckVideoClick(bool checked);
    void ckCTSTrackCourseClick(bool checked);
    void StoreShipDataFields();
    void btnReadDefaultsClick();
    void WriteBackupAtClose();
    // The "Output" tab.
    void PageControl2Change();
    void OutputListClickCheck(std::size_t list, int port);
    void cklAPBClickCheck(int port);
    void cklRMBClickCheck(int port);
    void cklRMCClickCheck(int port);
    void cklWPLClickCheck(int port);
    void RolePortChange(OutputRole role, int item);
    void cbVdrPortChange(int item);
    void cbInsPortChange(int item);
    void cbBnwasPortChange(int item);
    void cbBnwasModeChange(int item);
    void ckConningServerClick(bool checked);
    // The "Track Control" page and the page switch.
    void ShowTrackControlPage();
    void ShowAutopilotChoice();
    void TabSheet5Show();
    void PageControl1Change();
    void seRadiusMinChange(int minimumRadius);
    void cbGGAoutportChange(int item);
    // The spin fields of the page: each stores its value in its setting.
    void TrackSpinChange(const char* name, int value);
    void seCrsDeltaChange(int value);
    void seSpeedMinChange(int value);
    void seSpdStdChange(int value);
    void seIndexStdChange(int value);
    void seTurnStdChange(int value);
    void seMaxWolChange(int value);
    void seHDTdifferenceChange(int value);
    void sePosDifferenceChange(int value);
    void cbLaneDeltaChange(int item);
    void cbWpWarningChange(int item);
    void udRotMaxChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void ckAWClick(bool checked);
    void seCourseDiffAlertLimitChange(int value);
    void cbNP5500VersionChange(int item);
    QSpinBox* TrackSpin(const char* name) const;
    // The "Chart Installation / Misc" page.
    void TabSheet3Show();
    void TabSheet1Show();
    void btnStartGeoDBAdminClick();
    // Why the chart engine's tool cannot be started on this machine; empty when it can.
    std::string ChartToolMissing() const;
    void RunMonitorProgram(const char* program, bool identify);
    void ShowMonitorCalibrationStatus();
    void btnNewColorFilesClick();
    void btnMonitorMenuClick();
    void btnMonitorDumpClick();
    void rbNavtorChartsClick();
    void btnConfigRTZTransferClick();
    // The chart database pages.
    void TabDBMainShow();
    void btnInstallMapsClick();
    void btnReturnClick();
    void TabDBDBShow();
    void DriveSelectChange(bool byUser);
    void DriveSelectDropDown();
    void btnDBOverrideClick();
    void ListInstalledDBsClick();
    void btnDBExecuteClick();
    void FillDriveList(bool selectCdDrive);
    void ShowDatabaseChoices();
    void ShowWaitWindow(const std::string& header, const std::string& text);
    void HideWaitWindow();
    // The chart engine's installation folder; empty when it is not installed.
    std::filesystem::path ChartEngineFolder() const;
    // The chart engine's Chart Manager when it is installed, else empty.
    std::filesystem::path ChartManagerPath() const;

    // NetworkTestPanel
    void ShowTestLine(int line, const std::string& text) override;
    void SetIpLamp(setup::IpLamp colour) override;
    void SetTestPanelCream(bool cream) override;
    void ClearTestLines() override { btnClearClick(); }
    // MainWindowForNmeaLog
    std::string PortListText() const override;
    std::optional<std::string> RateListText() const override;
    std::string AddressText() const override;
    std::string PortNumberText() const override;
    QRect MainWindowGeometry() const override;

    // The local address of the test connections ([Setup] furuno_net_own_ip).
    std::string LocalTestAddress;
    // The chart program's own address, as the network settings give it to the 450 window.
    std::string ChartProgramAddress;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildInputTab();
    void BuildTestPanel();
    void BindEvents();
    void BuildShipDataPage();
    void BindShipDataPage();
    void BuildOutputTab();
    void BuildTrackControlPage();
    void BuildMiscPage();
    void BuildDatabasePages();
    void FillInstalledList(bool keepSelection);
    void ResetDatabaseChoice();
    void ReportDatabaseResult(SetupOperation operation, int32_t result);
    vcl::UpDown* AddUpDown(QWidget* parent, const char* name, const char* caption, int x, int y, int min, int max,
                           QLineEdit** edit);
    QComboBox* PortRoleList(QWidget* parent, const char* name, const char* caption, int x, int y);
    bool KeyQuiet(bool strict) const;
    void ApplyDepthChange(const DepthChange& change, bool& allow, QLineEdit* box, int value, bool decimetres);
    static char* ExportAddressField(int station);
    void FirstTick();
    void LampFace(int port, const QColor& colour);
    void StoreNetworkFields();
    // A network field left with a refused address or port: the input gets back the address
    // and port it had before the typing began (not a valid text typed on the way).
    void NetworkFieldsLeft();
    void CloseNetworkTest();
    void CentreVertically();
    void ReopenLivePort(int port);
    void ApplyRateRules(int chosenRate);
    std::filesystem::path Folder() const;
    SetupSettingsHooks settingsHooks_;
    TForm1Links links_;
    bool shownOnce_ = false;
    bool closed_ = false;
    bool networkShown_ = false;  // the network or SF fields were shown by the last layout
    // The network input, address and port before the typing in its fields began.
    struct NetworkBeforeTyping {
        int input;
        std::string address;
        int port;
    };
    std::optional<NetworkBeforeTyping> networkBefore_;
    bool showingOutputs_ = false;  // the output lists are being filled
    bool showingTrack_ = false;    // the track-control fields are being filled
    bool switchingPages_ = false;  // the program, not the user, changes the page
    bool monitorPortLent_ = false; // the monitor's live port was closed for a monitor program
    std::vector<MediumDrive> drives_;  // as the drive list last listed them
};

}  // namespace korvan::setup
