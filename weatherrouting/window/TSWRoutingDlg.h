#pragma once
// The weather routing window "SeaWare Routing": the operator's window onto the outside weather
// routing service. One instance, made hidden with the program's windows, lives until exit and
// owns the routing manager with its two route slots (1 the primary route, 2 the secondary).
// Its pages, switched by code alone: the request page, on which the current route is sent to
// the service; the graph page with the weather along the selected route, its parameter grid
// and the values under the graph's cursor; and the table page with the routes' summary,
// comparison and route table. The
// settings of SWRouting.ini (program folder) are read at construction and written back at each
// hide, only when the file exists. Main thread only.

#include <QWidget>

#include <filesystem>
#include <vector>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/vcl/FileDialogs.h"
#include "weather/TWGraphParam.h"
#include "weatherrouting/RoutingRequestBuilder.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPainter;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;

namespace ce::weather {
class ArrayProvider;
class IWeatherGraph;
class TCMapWeatherGraph;
}  // namespace ce::weather

namespace korvan::vcl {
class StringGrid;
class UpDown;
struct GridDrawState;
}  // namespace korvan::vcl

namespace korvan::weatherrouting {

class SWRoutingManager;
class MainWindowForRoutingWindow;

class TSWRoutingDlg : public QWidget {
public:
    static constexpr int kRequestPageWidth = 337, kRequestPageHeight = 430;
    static constexpr int kNoticeSeconds = 60;

    explicit TSWRoutingDlg(QWidget* parent = nullptr);
    ~TSWRoutingDlg() override;

    // ---- Frame ----
    void FormShow();
    void FormHide();
    // The slot the main window's route buttons chose (1 or 2): the page shown follows it, or
    // the window hides when that slot holds no routing data.
    void SelectRoute(int slot);
    void SwapRoutes();
    bool IsRequestPageActive() const;
    bool IsRoutingEnabled() const { return RoutingEnabled; }
    // A notice in the main window's message panel with "OK", closing after `seconds`.
    void ShowNotice(const std::string& line1, const std::string& line2, int seconds) const;
    // The program's routing manager (made by the first window, gone with it).
    SWRoutingManager* Manager() const;

    // ---- Settings file ----
    void LoadRoutingSettings();
    void SaveRoutingSettings();
    static std::filesystem::path SettingsFile();

    // ---- Request page ----
    void ShowRequestPage();
    void cmbReqPriorityChange();
    void udReqMaxWavesClick();
    void udReqSpeedMinClick();
    void udReqSpeedMaxClick();
    void btnReqCancelClick();
    void btnReqSendClick();
    // The request written into the exchange folder (demo mode: the canned pair copied there);
    // `requestFile` names the file written.
    bool CreateRequestFile(std::filesystem::path& requestFile);
    // What the page holds, as the request takes it.
    RequestChoices RequestPageChoices() const;
    // The id of the next request; a test names it, else a new one is made.
    std::function<std::string()> NextRequestId;

    // ---- Collection of the answers and their import ----
    static constexpr int kQuestionSeconds = 300;
    static constexpr int kPollSeconds = 10;
    // A processed request that waits this long for its response is told once.
    static constexpr int kMissingResponseMinutes = 10;
    static constexpr const char* kRequestSentNotice = "Request has been created and sent to SeaWare.";
    // Every 10 s: an answered pair of the exchange folder moved into Routing, turned into an
    // LST route, imported and offered as primary or secondary route. A file without its
    // closing tag that changed within the last 10 s is taken as still being written: left.
    // Nothing is collected while the message panel shows another notice or question; the
    // notice that a request was sent gives way to its answer.
    void PollNavboxDir();
    bool IsImportingRoute() const { return ImportingRoute; }
    void SetImportedRoute(int number, const std::string& name);
    // The operator's "Yes" to the question: the imported route becomes the primary or the
    // secondary route, whichever is still free.
    void ActivateImportedRoute();

    // ---- Graph page ----
    static constexpr int kGraphLegendWidth = 237;
    static constexpr int kMinGraphDays = 1, kMaxGraphDays = 15;
    void ShowGraph();
    // The selected slot's weather series handed to the graph.
    void LoadGraphData();
    void ApplyGraphUnits();
    void SetGraphStartTime();
    // The days up-down from the loaded series' span (whole days, 1..15).
    void FitGraphDays();
    // Days on the time axis (0 as 1, above 15 as 15), with the axis step and date labels the
    // graph's width allows.
    void SetGraphDays(int days);
    // What the graph control shows, as a JPEG file; false unless the graph page shows.
    bool SaveGraphImage(const std::filesystem::path& file);
    void btnGraphClick();
    void btnTablesClick();
    void WGedtDaysChange();
    void TabSheetGraphResize();
    void btnGraphSaveClick();
    ce::weather::IWeatherGraph* GraphInterface() const;

    // ---- Parameter grid and cursor read-out (graph page) ----
    void BuildGraphParams();
    void FillParamsGrid();
    void ApplyGraphVisibility();
    void sgParamsDrawCell(QPainter& canvas, int col, int row, const QRect& rect, const vcl::GridDrawState& state);
    void sgParamsMouseDown(Qt::MouseButton button, int x, int y);
    void sgParamsKeyPress(char16_t& key);
    // The graph's cursor at an OLE date (ce::weather::kNoCursorTime: off the graph).
    void CMapWeatherGraphMouseAction(double variantTime);
    // Both routes' route-position markers at a date-time, from slots 1 and 2.
    void MarkRoutesAtTime(double dateTime);

    // ---- Table page ----
    static constexpr int kDisplayPageHeight = 332;
    static constexpr int kSummaryMinWidth = 231;
    void ShowTable();
    void FillRouteSummary();
    void FillRouteTable();
    void sgRouteSumDrawCell(class QPainter& canvas, int col, int row, const QRect& rect);
    void sgRouteTabDrawCell(class QPainter& canvas, int col, int row, const QRect& rect, bool selected);
    void btnTabSaveClick();
    void sgRouteTabSelectCell(int col, int row);

    // ---- Wind and wave limits (both display pages) ----
    static constexpr int kBottomPanelHeight = 33, kBottomPanelWithLimits = 66;
    // Either "Limits" button: both take its state.
    void sbLimitsClick(QToolButton* clicked);
    void udWindAlarmClick();
    void udWaveAlarmClick();
    void udGWindAlarmClick();
    void udGWaveAlarmClick();
    // The limit controls from the manager's limits.
    void ShowLimits();
    // Both tables as semicolon-separated text: the route table, two empty lines, the summary
    // of the route shown. False unless the table page shows a filled route table.
    bool SaveRoutingData(const std::filesystem::path& file) const;

    // ---- Pages and request controls ----
    QStackedWidget* PageControlMain = nullptr;
    QWidget* TabSheetTable = nullptr;
    QWidget* TabSheetRequest = nullptr;

    QLineEdit* edtReqRtName = nullptr;
    QDateEdit* dtpReqDepartDate = nullptr;
    QTimeEdit* dtpReqDepartTime = nullptr;
    QComboBox* cmbReqPriority = nullptr;
    QTabWidget* PageControlReqSet = nullptr;
    QWidget* TabSheetReqLoading = nullptr;
    QWidget* TabSheetReqOptimizer = nullptr;
    QWidget* TabSheetReqCosts = nullptr;
    QLineEdit* edtReqDraught = nullptr;
    QLineEdit* edtReqTrim = nullptr;
    QLineEdit* edtReqDispl = nullptr;
    QLineEdit* edtReqLCG = nullptr;
    QLineEdit* edtReqTPI = nullptr;
    QLabel* lblReqContainers = nullptr;
    QLineEdit* edtReqContainers = nullptr;
    vcl::UpDown* udReqSpeedMin = nullptr;
    QLineEdit* edtReqSpeedMin = nullptr;
    vcl::UpDown* udReqSpeedMax = nullptr;
    QLineEdit* edtReqSpeedMax = nullptr;
    QCheckBox* chbReqMaxWaves = nullptr;
    vcl::UpDown* udReqMaxWaves = nullptr;
    QLineEdit* edtReqMaxWaves = nullptr;
    QComboBox* cmbReqAccuracy = nullptr;
    QComboBox* cmbReqGeoSpread = nullptr;
    QLabel* lblReqArrival = nullptr;
    QDateEdit* dtpReqArriveDate = nullptr;
    QTimeEdit* dtpReqArriveTime = nullptr;
    QLineEdit* edtReqDayCosts = nullptr;
    QLineEdit* edtReqEarlyCosts = nullptr;
    QLineEdit* edtReqLateCosts = nullptr;
    QLineEdit* edtReqFuelCosts = nullptr;
    QPushButton* btnReqSend = nullptr;
    QPushButton* btnReqCancel = nullptr;

    // ---- Table page controls ----
    QSplitter* SplitterTable = nullptr;
    QWidget* PanelRouteSummary = nullptr;
    vcl::StringGrid* sgRouteSum = nullptr;
    QWidget* PanelRouteTable = nullptr;
    vcl::StringGrid* sgRouteTab = nullptr;
    QPushButton* btnTabSave = nullptr;
    QWidget* PanelRtSumBottom = nullptr;
    QToolButton* sbTableLimits = nullptr;
    QLineEdit* edWindAlarm = nullptr;
    vcl::UpDown* udWindAlarm = nullptr;
    QLineEdit* edWaveAlarm = nullptr;
    vcl::UpDown* udWaveAlarm = nullptr;

    // ---- Graph page controls ----
    QWidget* TabSheetGraph = nullptr;
    QWidget* PanelGraphLegend = nullptr;
    QLabel* lblGraphTitle = nullptr;
    QLineEdit* WGedtDays = nullptr;
    vcl::UpDown* WGudDays = nullptr;
    vcl::StringGrid* sgParams = nullptr;
    QWidget* PanelGraphLeftBottom = nullptr;
    QPushButton* btnTables = nullptr;
    QToolButton* sbGraphLimits = nullptr;
    QPushButton* btnGraphSave = nullptr;
    QLineEdit* edGWindAlarm = nullptr;
    vcl::UpDown* udGWindAlarm = nullptr;
    QLineEdit* edGWaveAlarm = nullptr;
    vcl::UpDown* udGWaveAlarm = nullptr;
    ce::weather::TCMapWeatherGraph* CMapWeatherGraph = nullptr;
    QPushButton* btnGraph = nullptr;  // table page
    // The save dialog of both display pages, set up by the save button pressed.
    vcl::FileDialogRequest SaveDialog;

    // ---- State ----
    bool GraphReady = false;
    bool RelDirShown = true;
    bool PeriodsShown = false;
    std::shared_ptr<ce::weather::ArrayProvider> TimeSeriesProvider;
    std::vector<weather::TWGraphParam> GraphParams;
    bool WindOverLimit = false, WaveOverLimit = false;
    double CursorTime = 0;  // date-time under the graph's cursor
    int SelectedSlot = 1;
    std::string ImportedRouteName;
    int ImportedRouteNumber = 0;
    bool ImportingRoute = false;
    std::set<std::string> MissingResponsesTold;  // request ids whose missing response was told
    std::string NavboxDirSetting;     // [Settings] NavboxDir as read
    std::filesystem::path NavboxDir;  // the exchange folder
    bool DemoMode = false;
    bool RoutingEnabled = false;
    bool UseContainers = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildRequestPage();
    void BuildTablePage();
    void BuildGraphPage();
    QWidget* BuildGraphLegendPanel();
    // The wind and wave fields with their up-downs, above the buttons of a bottom panel.
    // The row that holds them, hidden.
    QWidget* BuildLimitFields(QWidget& bottomPanel, QVBoxLayout& rows, QLineEdit*& windField, vcl::UpDown*& windUpDown,
                              QLineEdit*& waveField, vcl::UpDown*& waveUpDown, const char* page);
    void ApplyWindLimit(int knots);
    void ApplyWaveLimit(int halfMetres);
    // A display page in front, 332 pixels high when lower or coming from the request page,
    // standing on the bottom edge of its monitor.
    void ShowDisplayPage(QWidget* page);
    // A display page's window stands with its frame on the bottom edge of its monitor.
    void StandOnMonitorBottom();
    MainWindowForRoutingWindow* MainWindow() const;
    void ShowPage(QWidget* page);
    void ShowSelectedSlotOrHide(int slot);

    int paramNamesWidening_ = 0;  // pixels the parameter names add to the designed grid
    QWidget* tableLimitFields_ = nullptr;
    QWidget* graphLimitFields_ = nullptr;
    std::unique_ptr<SWRoutingManager> manager_;
};

// The window, while it exists.
TSWRoutingDlg* SWRoutingDlg();

}  // namespace korvan::weatherrouting
