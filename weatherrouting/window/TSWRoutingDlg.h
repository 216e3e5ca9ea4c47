#pragma once
// The weather routing window "SeaWare Routing": the operator's window onto the outside weather
// routing service. One instance, made hidden with the program's windows, lives until exit and
// owns the routing manager with its two route slots (1 the primary route, 2 the secondary).
// Its pages, switched by code alone: the request page, on which the current route is sent to
// the service, and the table page with the routes' summary, comparison and route table. The
// settings of SWRouting.ini (program folder) are read at construction and written back at each
// hide, only when the file exists. Main thread only.

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "weatherrouting/RoutingRequestBuilder.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;

namespace korvan::vcl {
class StringGrid;
class UpDown;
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
    // Every 10 s: an answered pair of the exchange folder moved into Routing, turned into an
    // LST route, imported and offered as primary or secondary route.
    void PollNavboxDir();
    bool IsImportingRoute() const { return ImportingRoute; }
    void SetImportedRoute(int number, const std::string& name);
    // The operator's "Yes" to the question: the imported route becomes the primary or the
    // secondary route, whichever is still free.
    void ActivateImportedRoute();

    // ---- Table page ----
    static constexpr int kDisplayPageHeight = 332;
    static constexpr int kSummaryMinWidth = 231;
    void ShowTable();
    void FillRouteSummary();
    void FillRouteTable();
    void sgRouteSumDrawCell(class QPainter& canvas, int col, int row, const QRect& rect);
    void sgRouteTabDrawCell(class QPainter& canvas, int col, int row, const QRect& rect, bool selected);
    void btnTabSaveClick();

    // ---- Wind and wave limits (table page) ----
    static constexpr int kBottomPanelHeight = 33, kBottomPanelWithLimits = 66;
    void sbLimitsClick();
    void udWindAlarmClick();
    void udWaveAlarmClick();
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
    vcl::StringGrid* sgRouteTab = nullptr;
    QPushButton* btnTabSave = nullptr;
    QWidget* PanelRtSumBottom = nullptr;
    QToolButton* sbTableLimits = nullptr;
    QLineEdit* edWindAlarm = nullptr;
    vcl::UpDown* udWindAlarm = nullptr;
    QLineEdit* edWaveAlarm = nullptr;
    vcl::UpDown* udWaveAlarm = nullptr;

    // ---- State ----
    int SelectedSlot = 1;
    std::string ImportedRouteName;
    int ImportedRouteNumber = 0;
    bool ImportingRoute = false;
    std::string NavboxDirSetting;     // [Settings] NavboxDir as read
    std::filesystem::path NavboxDir;  // the exchange folder
    bool DemoMode = false;
    bool RoutingEnabled = false;
    bool UseContainers = false;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildRequestPage();
    void BuildTablePage();
    void BuildLimitFields(QVBoxLayout& rows);
    MainWindowForRoutingWindow* MainWindow() const;
    void ShowPage(QWidget* page);
    void ShowSelectedSlotOrHide(int slot);

    std::unique_ptr<SWRoutingManager> manager_;
};

// The window, while it exists.
TSWRoutingDlg* SWRoutingDlg();

}  // namespace korvan::weatherrouting
