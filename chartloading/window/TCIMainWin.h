#pragma once
// The chart loading window "Chart Loader": the operator chooses a chart medium or update folder,
// sees what it holds on its source page, loads it into a chart database and follows the load
// on the processing page; the import logs and the data-server certificates have tabs of their
// own. Made hidden at program start, it docks at the bottom of the main window's chart area
// when shown, a window of its own over the main window that closes with its close button or
// Escape (refused while a job runs). It drives the program's chart import engines and is the
// chart jobs' window.

#include <QWidget>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "chartimport/ChartImportStartup.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartloading/install/InstallWindow.h"
#include "chartloading/cm93/CM93LoadThread.h"
#include "chartloading/window/ChartLoadingNeeds.h"
#include "chartloading/window/ProcessingLines.h"
#include "platform/win/Bus.h"
#include "chartloading/window/StatusColours.h"

class QCheckBox;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QListWidgetItem;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;

namespace sorna {
class NavtorS63Manager;
class TProcessSENCThread;
}
namespace korvan::chartimport {
struct S63_CD;
class ChartJobRunner;
class S57Importer;
class S63Manager;
class S63_ProgressData;
}  // namespace korvan::chartimport
namespace korvan::iocomp {
class ILedSpiral;
}
namespace korvan::vcl {
class DirectoryTree;
}

namespace korvan::chartloading {

class TabChartCM93v3;
class TabChartNavSync;
class TabChartNoSource;
class TabChartS57;
class TabChartS63;
class TabChartS63Media;
class TFormReadme;
class NavtorInstallManager;

// The import engines the window drives, made by the program's start-up; none is owned.
struct ChartLoadingEngines {
    chartimport::S63Manager* manager = nullptr;
    chartimport::S57Importer* importer = nullptr;
    chartimport::S63_ProgressData* progress = nullptr;
    chartimport::ChartJobRunner* jobs = nullptr;
    bool toolkitAvailable = false;  // the chart toolkit's SENC facade is there and available
    sorna::TProcessSENCThread* sencWorker = nullptr;  // the program's SENC worker, with the toolkit
};

// The connections the window works with; none is owned, all outlive the window.
struct ChartLoadingLinks {
    MainWindowForChartLoading* mainWindow = nullptr;
    ChartSyncLink* sync = nullptr;
    ChartUpdateMonitor* monitor = nullptr;
};

class TCIMainWin final : public QWidget, public chartimport::ChartJobWindow, public InstallWindow, public DatabaseJobWindow {
public:
    static constexpr int kWidth = 1015;
    static constexpr int kSourceHeight = 399;
    static constexpr int kProgressIntervalMs = 500;
    static constexpr int kNavtorPollMs = 500;
    static constexpr int kNavtorEndWatchMs = 20;  // how soon a SENC job's end is noticed

    TCIMainWin(const ChartLoadingLinks& links, QWidget* parent);
    ~TCIMainWin() override;

    // The engines and their start-up result: the start-up's messages are shown once, at the
    // next show; a failed start-up leaves only the message page.
    void InitializeChartLoading(const ChartLoadingEngines& engines, const chartimport::ChartImportStartup& startup);
    // The chart engine database set-up (none: the database page says that it is not available).
    void SetDatabaseSetup(ChartDatabaseSetup* setup) { setup_ = setup; }
    // The certificates tab's page, made by the certificate page's owner.
    void AddCertificatesPage(QWidget* page);
    // The "About..." links of the main and Finalize pages: the About box, when the program made one.
    void Label8Click();
    // Runs when a close of the window was accepted: a program whose main window this is ends
    // with it.
    std::function<void()> OnClosed;

    // ---- Hooks of the main window ----
    void LoadChartsFrom(std::string folder, std::string alternativeFolder);
    void DeleteCellFromDatabase(const std::string& database, const std::string& cell);
    void StartUpdateMonitor(const std::string& folder, const std::string& alternativeFolder);
    bool HasPendingUpdateNotice();
    UpdateNotice TakeUpdateNotice();
    // The colour scheme changed: palette number 1 day, higher dusk and night.
    void ApplyPalette(int paletteNumber);
    // The two "Disable 1-click chart update monitoring" boxes set [Options]
    // disable_chart_update_monitor.
    void cbUpdateMonitorDisableClick();
    void cbUpdateMonitorDisable2Click();

    // ---- The chart synchronisation service, through the main window ----
    // One of the service's messages (hello, loader lock, service lock, may-lock, event) to its
    // handler; an event posted by another program is refused and logged. False: not one of them.
    bool TakeSyncMessage(const win::WindowMessage& message);
    void OnSyncHello(int64_t serviceWindow);
    void OnSyncLoaderLock(uint64_t wParam);
    void OnSyncServiceLock(uint64_t wParam);
    void OnSyncServiceMayLock(uint64_t wParam);
    void OnSyncEvent(int32_t event);
    // Once a second: the wait for a requested lock counted down, then the link's tick.
    void SyncTick();
    // The caption: the base caption and the link's state.
    void ShowSyncState();
    void SetServiceLocked(bool locked);
    // The granted lock continues the load that asked for it on the source page shown.
    void ContinueLoadAfterLock();
    static constexpr int kLockWaitTicks = 5;

    // ---- Processing list ----
    void AddProcessingLine(const std::string& text, bool withTimeStamp, bool keepAll);
    void AppendToLastProcessingLine(const std::string& text);
    void DrainLogMessages();
    const ProcessingLines& ProcessingList() const { return processingLines_; }
    void TimerProgressTimer();

    // ---- Sources ----
    void DirListCDChange();
    void DetectChartSource();
    void ShowS63ExchangeSet(bool read);
    void ShowS57Source();
    void ShowMediaListing();
    void ShowAIOExchangeSet();
    // The vendor pages: SourceFolder's set (ChartWorld: the prepared copy) with its texts.
    void ShowNavtorNavStick();
    void ShowNautiskExchangeSet();
    void ShowChartCoExchangeSet();
    void ShowGNSExchangeSet();
    void ShowChartWorldArchive();
    void ShowChartWorldExchangeSet();
    void ShowVendorExchangeSet(const char* readingText, const std::string& folder, const char* title);
    void ShowChartDatabasePage();
    // Navtor mode: a NavStick carrying a ready SENC database, and a SENC database folder.
    void ShowNavtorSENCStick();
    void ShowSENCDatabase();
    void ShowNoSource(const std::string& text);
    void ButtonChartWorldCheckClick();
    void TabChartNoSourceShow();

    // ---- Commands ----
    void ButtonLoadChartsS63Click();
    void ButtonLoadChartsS57Click();
    void ButtonLoadChartsS63MediaClick();
    // The database page's Start: the medium's chart engine database installed, updated or
    // removed (removal only in service mode); in Navtor mode the SENC database installed,
    // updated, removed or validated.
    void btnDBExecuteClick();
    const CM93LoadThread* DatabaseJob() const { return databaseJob_.get(); }
    void ButtonFinalizeClick();
    void ButtonFinalizePostponeClick();
    void ButtonMessageOkClick();
    void ButtonProcessingStopClick();
    void ButtonReadmeClick();
    void TabLogsShow();
    // The pages shown: the window's height rules of each (Load Charts and the source pages at
    // their fixed height, processing free).
    void TabMainShow();
    void TabProcessingShow();
    void TabLoadChartsShow();
    void ListBoxLogDatesClick();
    // ---- Load options ----
    void CheckBoxFullVerifyClick(QCheckBox* sender);
    void CheckBoxIgnoreErrorsClick(QCheckBox* sender);
    void CheckBoxS57LoadAllClick();
    void CheckBoxS57SelDBClick();
    void ButtonS57SelAllClick();
    void ButtonS57SelNoneClick();
    void CheckListBoxS57CellsClickCheck(QListWidgetItem* item);
    void ComboBoxS57SelDBChange();
    void ButtonReturnClick();
    void CheckListBoxMediaClickCheck(QListWidgetItem* item);
    void ButtonMediaSelectClick();
    void CheckListBoxMediaClick();
    void ButtonMediaDetailsClick();
    // The hint of the media list: the whole text of an entry the list is too narrow for.
    void CheckListBoxMediaMouseMove(const QHelpEvent& hint);
    // The "Remove Installed" buttons: the installed SENC database of the source page on show, or
    // the installed AIO data, deleted after the operator's yes.
    void ButtonResetDbClick(QWidget* sourcePage);
    // A right click on the vendor page's title reveals its "Remove Installed" (Navtor mode).
    void LabelNavtorTitleMouseDown(Qt::MouseButton button);
    void ReleaseChartDatabase(const std::string& name);
    void ReattachChartDatabase();
    void SetWindowSize(int width, int height);

    // ---- Navtor chart jobs through the chart toolkit ----
    // The SENC database a job on SourceFolder targets; empty when the toolkit does not know it.
    std::string GetNavtorDatabaseName();
    // Install or update of a ready SENC database, or a SENC database built from the source's ENC
    // data; a NavStick whose database is not newer than the installed one is validated instead.
    void StartNavtorJob();
    // Every exchange set of the media listing built into SENC databases (Navtor mode only).
    void StartNavtorMediaImport();
    // The source's SENC database, or the installed copy of it, validated (Navtor mode only).
    void StartNavtorValidation();
    // The chart toolkit's SENC facade when it is there and available, else null.
    sorna::NavtorS63Manager* NavtorFacade() const;
    void TimerNavtorLoadTimer();
    NavtorInstallManager* SencInstalls() { return InstallManager.get(); }

    // ---- InstallWindow ----
    void ShowInstallStart() override;
    void ShowValidationStart() override;
    void AddMemoLine(const std::string& text, bool stamped) override;
    void SetStageText(const std::string& text) override;
    void SetProgress(int percent) override;
    void AdvanceSpinner() override;
    void HideSpinner() override;
    void RunPollTimer(bool run) override;
    void ShowJobEnd() override;
    void ReattachLoadedDatabase() override;
    void ShowError(const std::string& text) override;

    // ---- ChartJobWindow ----
    void ShowJobStarted() override;
    void ShowFinalizing(int32_t cells) override;
    void ShowFinalizingImport(int32_t cells, bool stopRequested) override;
    void ShowUpdatingState() override;
    void ReleaseLoaderLock() override;
    void ShowLoadFinished(bool stopRequested) override;
    void ShowFinalizeFinished() override;
    void ShowDeleteFinished() override;
    chartimport::ErrorReportAnswer ShowErrorReport(const std::string& report, const std::string& chart) override;
    bool AskYesNo(const std::string& question) override;
    void ShowLoadError(const std::string& text) override;
    void ShowImportError(const std::string& text) override;
    std::string UnfinalizedDatabaseName() override { return UnfinalizedDatabaseName_; }
    void ClearUnfinalizedDatabase() override;

    // ---- DatabaseJobWindow ----
    void ShowDatabaseJobStart() override;
    void ShowDatabaseJobEnd() override;
    bool AskToLoadUnchecked(bool install) override;

    // ---- Controls ----
    QStackedWidget* PageControlMain;
    QWidget* TabMain;
    QWidget* TabProcessing;
    QWidget* TabFinalize;
    QWidget* TabMessage;
    QTabWidget* PageControlMainSub;
    QWidget* TabLoadCharts;
    QWidget* TabLogs;
    QWidget* TabCertificates;
    QLabel* Label1;
    vcl::DirectoryTree* DirListCD;
    QStackedWidget* PageControlChartRight;
    TabChartNoSource* ChartNoSource;
    TabChartS63* ChartS63;
    TabChartS57* ChartS57;
    TabChartCM93v3* ChartCM93v3;
    TabChartNavSync* ChartNavSync;
    TabChartS63Media* ChartS63Media;
    QLabel* LabelProcessing;
    QLabel* LabelETA;
    QProgressBar* ProgressBarLoad;
    iocomp::ILedSpiral* LedSpiralProcessing;
    QPushButton* ButtonProcessingStop;
    QPlainTextEdit* MemoProcessing;
    QLabel* LabelFinalize1;
    QLabel* LabelFinalize2;
    QLabel* LabelFinalize3;
    QLabel* LabelFinalize4;
    QLabel* LabelFinalize5;
    QPushButton* ButtonFinalize;
    QPushButton* ButtonFinalizePostpone;
    QLabel* LabelMessage;
    QPushButton* ButtonMessageOk;
    QListWidget* ListBoxLogDates;
    QPlainTextEdit* MemoLog;
    QTimer* TimerProgress;
    QTimer* TimerNavtorLoad = nullptr;
    QTimer* TimerNavtorEnd = nullptr;  // polls at once when the SENC job has ended
    TFormReadme* FormReadme;

    // ---- State ----
    std::string LogFileName;
    std::string SourceFolder;
    std::string UnfinalizedDatabaseName_;
    std::string UnfinalizedDatabaseFolder;
    std::string ReadmeFile;
    bool HasUnfinalizedDatabase = false;
    bool InitFailed = false;
    std::string DetachedLayerName;
    bool AutoLoadInProgress = false;
    std::string AlternativeFolder;
    bool CloseWhenDone = false;
    bool Positioning = false;
    int MinHeight = kSourceHeight;
    int MediaHoverIndex = -1;  // the media list's entry under the mouse
    int FixedHeight = 0;
    bool AIOLoadPending = false;
    std::string BaseCaption = "Chart Loader";
    // The name the Finalize page's question gives the program.
    std::string ProgramName = "KORVAN Chart Loading";
    // The Navtor chart toolkit's loading chosen at program start.
    bool NavtorMode = false;
    QLabel* Label8 = nullptr;   // "About..." on the main page
    QLabel* Label12 = nullptr;  // "About..." on the Finalize page
    bool SyncLocked = false;
    StatusColours Colours = StatusColoursFor(1, QPalette());
    int LockWaitCount = -1;
    // The operator's answer to loading a database whose signature cannot be checked, once given.
    std::optional<bool> UncheckedLoadAnswer;
    static constexpr const char* kUncheckedAnswerHolds =
        "The answer holds for every chart database loaded until the program ends.";
    bool ChartWorldPrepared = false;
    std::string ChartWorldTempFolder;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildAboutLinks();
    void CreateInstallManager();
    void BuildTabs();
    QWidget* BuildLoadCharts();
    QWidget* BuildProcessing();
    QWidget* BuildFinalize();
    QWidget* BuildMessage();
    QWidget* BuildLogs();
    void BindEvents();
    void BindSourceEvents();
    void BindOptionEvents();
    bool FormKeyDown(const QKeyEvent& key);
    void SetVerificationBoxes(bool full);
    void FormShow();
    void FormHide();
    void ShowPage(QWidget* page);
    // At the bottom of the main window's chart area.
    void Dock();
    // The sizes the window may take: always kWidth wide; FixedHeight high while it is set, else
    // at least MinHeight. A window held at one size offers no resize handle in its frame.
    void ApplySizeRules();
    // The folder list takes the import manager's list fonts.
    void DressFolderList();
    void ShowFinalizeQuestion();
    bool PassesLoaderLockGate();
    bool PassesLoaderLockGateFor(const std::string& source);
    bool StartLoad(const std::string& target, const std::string& copyFolder);
    std::string SelectedS57SencDatabase() const;
    bool InServiceMode() const;
    // The removal question of the database page; true on Yes.
    bool AskToErase();
    void RemoveChartEngineDatabase(const std::string& name);
    void RemoveSencDatabaseAtSource();
    // The installed SENC database deleted through the facade; its texts on success and failure.
    bool RemoveNamedSencDatabase(const std::string& name, const char* doneText, const char* failedText);
    void FindSourcePage();
    void ShowRemoveInstalledButtons();
    std::string TodaysLogFileName() const;
    void Repaint(QWidget* widget);
    void ShowProcessingLines();
    void SetUpdateNotice(const UpdateNotice& notice);

    ChartLoadingLinks links_;
    ChartLoadingEngines engines_;
    ChartDatabaseSetup* setup_ = nullptr;
    std::unique_ptr<NavtorInstallManager> InstallManager;
    std::recursive_mutex NoticeLock;
    bool noticeLockHeld_ = false;
    // The update monitor's notice; a notice is pending while NoticeText is not empty.
    std::string NoticeFolder;
    std::string NoticeAlternativeFolder;
    std::string NoticeText;
    std::string NoticeDatabase;
    ProcessingLines processingLines_;  // what MemoProcessing shows
    // Last member: the job is stopped and joined before the rest of the window goes.
    std::unique_ptr<CM93LoadThread> databaseJob_;
};

}  // namespace korvan::chartloading
