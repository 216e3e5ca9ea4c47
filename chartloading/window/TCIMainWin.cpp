/*
 * Builds the window's pages in code, connects their controls to the command methods and switches
 * PageControlMain between source choice, processing, finalize question and message.
 * InitializeChartLoading hands over the engines; the next show then picks the page from the
 * start-up result in FormShow. Hooks such as LoadChartsFrom call the same click methods as the
 * operator's buttons. While TimerProgress runs, each tick copies the shared progress state and the
 * waiting log messages to the processing page. NoticeLock is held from FormShow to FormHide, so
 * another thread that wants the update notice waits while the window is on show.
 */
#include "chartloading/window/TCIMainWin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartimport/loading/JobFlags.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TFormReadme.h"
#include "core/frame/FrameDecorator.h"
#include "core/settings/IniGlobals.h"
#include "chartloading/window/DirectoryFonts.h"
#include "platform/iocomp/LedSpiral.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

// The stamp before a line of the processing list: "dd.MM.yy hh:mm ".
std::string TimeStampNow() { return QDateTime::currentDateTime().toString("dd.MM.yy hh:mm ").toStdString(); }

// Hands back the label it was given, so that making, naming and storing a control fit in one
// expression. Word wrap is needed because the window cannot grow wider than kWidth.
QLabel* Named(QLabel* label, const char* name)
{
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QPushButton* Named(QPushButton* button, const char* name)
{
    button->setObjectName(name);
    return button;
}

// A window of its own that stays on top, with a caption and only the close button: in the main
// program over the main window, which owns it; in the chart loader the program's main window.
Qt::WindowFlags WindowFlagsFor(const QWidget* owner)
{
    // CustomizeWindowHint switches off the default title bar hints, so that only the ones named
    // here apply and no minimize or maximize button comes along.
    const Qt::WindowFlags frame = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return owner != nullptr ? Qt::Tool | Qt::WindowStaysOnTopHint | frame : Qt::Window | frame;
}

}  // namespace

TCIMainWin::TCIMainWin(const ChartLoadingLinks& links, QWidget* parent) : QWidget(parent, WindowFlagsFor(parent)), links_(links)
{
    // It does not keep the program running on its own; the chart loader ends with it itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName("CIMainWin");
    setWindowTitle(QString::fromStdString(BaseCaption));
    setAutoFillBackground(true);
    // The control pointers have no initial value in the class, so they are made here before
    // BindEvents dereferences them.
    BuildTabs();
    TimerProgress = new QTimer(this);
    TimerProgress->setObjectName("TimerProgress");
    TimerProgress->setInterval(kProgressIntervalMs);
    FormReadme = new TFormReadme(this);
    BuildAboutLinks();
    BindEvents();
    // Installed on the application, the filter sees the events of every object in this thread, not
    // just those of the window.
    qApp->installEventFilter(this);
    LogFileName = TodaysLogFileName();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // At this point FixedHeight is 0 and MinHeight is kSourceHeight: the window is held at 1015
    // wide and at least 399 high, with no upper limit on its height.
    ApplySizeRules();
    resize(kWidth, kSourceHeight);
    hide();
}

TCIMainWin::~TCIMainWin()
{
    // Reset in the destructor's body, while the controls and the other members still exist.
    InstallManager.reset();
    // A window destroyed while shown no longer reaches this class's hideEvent from the base
    // destructor, so the lock taken by FormShow is given back here. Destroying a locked mutex is
    // undefined behaviour.
    if (noticeLockHeld_) NoticeLock.unlock();
}

void TCIMainWin::BuildTabs()
{
    PageControlMain = new QStackedWidget(this);
    PageControlMain->setObjectName("PageControlMain");
    // The pages are made without a parent; the stacked widget or tab widget they are added to
    // takes ownership.
    TabMain = new QWidget;
    TabMain->setObjectName("TabMain");
    PageControlMainSub = new QTabWidget(TabMain);
    PageControlMainSub->setObjectName("PageControlMainSub");
    TabLoadCharts = BuildLoadCharts();
    TabLogs = BuildLogs();
    // An empty page that keeps the tab's place until AddCertificatesPage swaps in the real one.
    TabCertificates = new QWidget;
    TabCertificates->setObjectName("TabCertificates");
    PageControlMainSub->addTab(TabLoadCharts, "Load Charts");
    PageControlMainSub->addTab(TabLogs, "View Logs");
    PageControlMainSub->addTab(TabCertificates, "Certificates");
    auto* mainLayout = new QVBoxLayout(TabMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(PageControlMainSub);
    TabProcessing = BuildProcessing();
    TabFinalize = BuildFinalize();
    TabMessage = BuildMessage();
    // TabMain goes in first and so becomes the current page at the start.
    for (QWidget* page : {TabMain, TabProcessing, TabFinalize, TabMessage}) PageControlMain->addWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControlMain);
}

QWidget* TCIMainWin::BuildLoadCharts()
{
    auto* tab = new QWidget;
    tab->setObjectName("TabLoadCharts");
    Label1 = Named(new QLabel("Select Chart CD or Update Location", tab), "Label1");
    DirListCD = new vcl::DirectoryTree(tab);
    DirListCD->setObjectName("DirListCD");
    PageControlChartRight = new QStackedWidget(tab);
    PageControlChartRight->setObjectName("PageControlChartRight");
    ChartNoSource = new TabChartNoSource(PageControlChartRight);
    ChartS63 = new TabChartS63(PageControlChartRight);
    ChartS57 = new TabChartS57(PageControlChartRight);
    ChartCM93v3 = new TabChartCM93v3(PageControlChartRight);
    ChartNavSync = new TabChartNavSync(PageControlChartRight);
    ChartS63Media = new TabChartS63Media(PageControlChartRight);
    // The list type is spelled out because the pages have different classes, from which a plain
    // braced list could not deduce one element type. ChartNoSource goes in first and is therefore
    // the page shown until a source is found.
    for (QWidget* page : std::initializer_list<QWidget*>{ChartNoSource, ChartS63, ChartS57, ChartCM93v3, ChartNavSync, ChartS63Media})
        PageControlChartRight->addWidget(page);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(DirListCD, 1);
    auto* layout = new QHBoxLayout(tab);
    // The stretch factors share the width about 2 to 3 between the folder tree and the source
    // page.
    layout->addLayout(left, 2);
    layout->addWidget(PageControlChartRight, 3);
    return tab;
}

QWidget* TCIMainWin::BuildProcessing()
{
    auto* tab = new QWidget;
    tab->setObjectName("TabProcessing");
    LabelProcessing = Named(new QLabel(tab), "LabelProcessing");
    LabelETA = Named(new QLabel(tab), "LabelETA");
    ProgressBarLoad = new QProgressBar(tab);
    ProgressBarLoad->setObjectName("ProgressBarLoad");
    ProgressBarLoad->setTextVisible(false);
    LedSpiralProcessing = new iocomp::ILedSpiral(tab);
    LedSpiralProcessing->setObjectName("LedSpiralProcessing");
    // The caption is state as well as wording: closeEvent compares it with "ABORT" and "Aborted"
    // to decide whether the window may close. A changed text here has to be changed there too.
    ButtonProcessingStop = Named(new QPushButton("ABORT", tab), "ButtonProcessingStop");
    MemoProcessing = new QPlainTextEdit(tab);
    MemoProcessing->setObjectName("MemoProcessing");
    MemoProcessing->setReadOnly(true);
    MemoProcessing->document()->setUndoRedoEnabled(false);  // its text is replaced on every progress tick
    MemoProcessing->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* texts = new QVBoxLayout;
    texts->addWidget(LabelProcessing);
    texts->addWidget(LabelETA);
    texts->addWidget(ProgressBarLoad);
    auto* top = new QHBoxLayout;
    top->addWidget(LedSpiralProcessing);
    top->addLayout(texts, 1);
    top->addWidget(ButtonProcessingStop);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(MemoProcessing, 1);
    return tab;
}

QWidget* TCIMainWin::BuildFinalize()
{
    auto* tab = new QWidget;
    tab->setObjectName("TabFinalize");
    // Stays empty until ShowFinalizeQuestion puts in the name of the interrupted database.
    LabelFinalize1 = Named(new QLabel(tab), "LabelFinalize1");
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(LabelFinalize1);
    LabelFinalize2 = Named(new QLabel("Before this database can be used in any way, the previous loading session must be finalized.", tab),
                           "LabelFinalize2");
    LabelFinalize3 = Named(new QLabel("Note that this may take an hour or more for large databases.", tab), "LabelFinalize3");
    LabelFinalize4 = Named(new QLabel("It is also possible to postpone the finalization, in which case it will be performed after "
                                      "finishing the next chart loading session for the database.",
                                      tab),
                           "LabelFinalize4");
    LabelFinalize5 = Named(new QLabel("The database will remain unavailable until that time, and this message will recur until the "
                                      "finalization is performed.",
                                      tab),
                           "LabelFinalize5");
    for (QLabel* label : {LabelFinalize2, LabelFinalize3, LabelFinalize4, LabelFinalize5}) layout->addWidget(label);
    ButtonFinalize = Named(new QPushButton("Finalize now", tab), "ButtonFinalize");
    ButtonFinalizePostpone = Named(new QPushButton("Postpone", tab), "ButtonFinalizePostpone");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonFinalize);
    buttons->addWidget(ButtonFinalizePostpone);
    buttons->addStretch();
    layout->addStretch();
    layout->addLayout(buttons);
    return tab;
}

QWidget* TCIMainWin::BuildMessage()
{
    auto* tab = new QWidget;
    tab->setObjectName("TabMessage");
    // The text doubles as a flag: while it is not empty, FormShow opens the message page instead
    // of the source pages.
    LabelMessage = Named(new QLabel(tab), "LabelMessage");
    LabelMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ButtonMessageOk = Named(new QPushButton("OK", tab), "ButtonMessageOk");
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(LabelMessage, 1);
    layout->addWidget(ButtonMessageOk, 0, Qt::AlignHCenter);
    return tab;
}

QWidget* TCIMainWin::BuildLogs()
{
    auto* tab = new QWidget;
    tab->setObjectName("TabLogs");
    ListBoxLogDates = new QListWidget(tab);
    ListBoxLogDates->setObjectName("ListBoxLogDates");
    ListBoxLogDates->setMaximumWidth(220);
    MemoLog = new QPlainTextEdit(tab);
    MemoLog->setObjectName("MemoLog");
    MemoLog->setReadOnly(true);
    MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QHBoxLayout(tab);
    layout->addWidget(ListBoxLogDates);
    layout->addWidget(MemoLog, 1);
    return tab;
}

void TCIMainWin::BindEvents()
{
    DirListCD->OnDirectoryChange = [this] { DirListCDChange(); };
    connect(TimerProgress, &QTimer::timeout, this, [this] { TimerProgressTimer(); });
    connect(ChartS63->ButtonLoadChartsS63, &QPushButton::clicked, this, [this] { ButtonLoadChartsS63Click(); });
    // The vendor page shares the S-63 load command; there is no separate one for it.
    connect(ChartNavSync->ButtonNavtorLoadCharts, &QPushButton::clicked, this, [this] { ButtonLoadChartsS63Click(); });
    connect(ChartS57->ButtonLoadChartsS57, &QPushButton::clicked, this, [this] { ButtonLoadChartsS57Click(); });
    connect(ChartS63Media->ButtonLoadChartsS63Media, &QPushButton::clicked, this, [this] { ButtonLoadChartsS63MediaClick(); });
    connect(ChartCM93v3->btnDBExecute, &QPushButton::clicked, this, [this] { btnDBExecuteClick(); });
    // The four buttons share one handler, which is given the source page that is current at the
    // moment of the click, not the one current when the connection was made.
    for (QPushButton* remove : {ChartS63->ButtonResetDb, ChartS57->ButtonS57ResetDb, ChartNavSync->ButtonNavResetDb, ChartS63Media->ButtonMediaResetDb})
        connect(remove, &QPushButton::clicked, this, [this] { ButtonResetDbClick(PageControlChartRight->currentWidget()); });
    // The signal comes only when the current page changes; choosing ChartNoSource while it is
    // already shown does not run the handler.
    connect(PageControlChartRight, &QStackedWidget::currentChanged, this, [this] {
        if (PageControlChartRight->currentWidget() == ChartNoSource) TabChartNoSourceShow();
    });
    connect(ButtonFinalize, &QPushButton::clicked, this, [this] { ButtonFinalizeClick(); });
    connect(ButtonFinalizePostpone, &QPushButton::clicked, this, [this] { ButtonFinalizePostponeClick(); });
    connect(ButtonMessageOk, &QPushButton::clicked, this, [this] { ButtonMessageOkClick(); });
    connect(ButtonProcessingStop, &QPushButton::clicked, this, [this] { ButtonProcessingStopClick(); });
    for (QPushButton* readme : {ChartS63->ButtonReadme, ChartS57->ButtonReadme2, ChartNavSync->ButtonNavtorReadme})
        connect(readme, &QPushButton::clicked, this, [this] { ButtonReadmeClick(); });
    // itemClicked answers the mouse, so selecting an entry from code does not run this handler.
    connect(ListBoxLogDates, &QListWidget::itemClicked, this, [this] { ListBoxLogDatesClick(); });
    connect(PageControlMainSub, &QTabWidget::currentChanged, this, [this](int index) {
        // Tabs are told apart by their page, not their index, so their order may change. An index
        // of -1 gives a null page, which matches neither branch.
        QWidget* tab = PageControlMainSub->widget(index);
        if (tab == TabLoadCharts) {
            TabLoadChartsShow();
        } else if (tab == TabLogs) {
            TabLogsShow();
        }
    });
    BindSourceEvents();
}

void TCIMainWin::InitializeChartLoading(const ChartLoadingEngines& engines, const chartimport::ChartImportStartup& startup)
{
    engines_ = engines;
    // The timer pointer is null at first and serves as the test that the install manager has not
    // been made yet, so that the window can be initialised again.
    if (!TimerNavtorLoad) CreateInstallManager();
    LabelMessage->setText(QString::fromStdString(startup.message));
    // A missing engine replaces whatever message the start-up gave. If both are missing, the S-63
    // text wins, as the S-57 test is only the else branch.
    if (!engines.manager) LabelMessage->setText("Chart Loader Error: Unable to create S-63 components!\n");
    else if (!engines.importer) LabelMessage->setText("Chart Loader Error: Unable to create S-57 components!\n");
    // A failure reported by the start-up counts even when both engines exist. The flag hides the
    // OK button and keeps the message for later shows.
    InitFailed = startup.failed || !engines.manager || !engines.importer;
    if (startup.showCertificates) PageControlMainSub->setCurrentWidget(TabCertificates);
    HasUnfinalizedDatabase = startup.hasUnfinalizedDatabase;
    UnfinalizedDatabaseName_ = startup.unfinalizedDatabase;
    UnfinalizedDatabaseFolder = startup.unfinalizedFolder;
    // Both flags live outside the window, in chartimport, so they are cleared here rather than
    // with the window's own members.
    chartimport::ChartLoadingStopRequested = false;
    chartimport::ChartLoadingBusy = false;
}

void TCIMainWin::AddCertificatesPage(QWidget* page)
{
    // The index is taken before the removal so that the new page gets the same place, 2 with the
    // tabs as built. removeTab only detaches a page, hence the separate delete.
    const int index = PageControlMainSub->indexOf(TabCertificates);
    PageControlMainSub->removeTab(index);
    delete TabCertificates;
    TabCertificates = page;
    PageControlMainSub->insertTab(index, page, "Certificates");
}

std::string TCIMainWin::TodaysLogFileName() const
{
    // Year, month and day take two digits each, so each day has a file of its own. FormShow asks
    // for the name again, because a window made before midnight may be shown after it.
    const std::string day = QDate::currentDate().toString("yyMMdd").toStdString();
    return (win::ProgramFolder() / "Log" / ("S63Import " + day + ".log")).string();
}

// Paints at once, where update would only queue the painting. A new text is thus visible even if
// the caller goes on working without returning to the event loop.
void TCIMainWin::Repaint(QWidget* widget) { widget->repaint(); }

void TCIMainWin::ShowPage(QWidget* page)
{
    PageControlMain->setCurrentWidget(page);
    // Called directly rather than through a signal, so the size rules are applied even when the
    // page was already current. The finalize and message pages keep the size set before.
    if (page == TabMain) TabMainShow();
    else if (page == TabProcessing) TabProcessingShow();
}

void TCIMainWin::TabMainShow()
{
    // Only the Load Charts tab has a fixed height; with another tab in front the window keeps its
    // size.
    if (PageControlMainSub->currentWidget() != TabLoadCharts) return;
    FixedHeight = kSourceHeight;
    SetWindowSize(kWidth, kSourceHeight);
}

void TCIMainWin::TabProcessingShow()
{
    // Zero lifts the fixed height: the window starts at 399 and the operator may make it taller to
    // read the list.
    FixedHeight = 0;
    SetWindowSize(kWidth, kSourceHeight);
}

void TCIMainWin::TabLoadChartsShow()
{
    // Set before SetWindowSize, which reads it both for the size limits and for the new height.
    FixedHeight = kSourceHeight;
    SetWindowSize(kWidth, kSourceHeight);
    DressFolderList();
    // A folder chosen earlier goes through the folder change again, as its contents may differ by
    // now. Empty means that none has been chosen.
    if (!SourceFolder.empty()) DirListCDChange();
}

// ---- Showing, hiding, sizing ----

void TCIMainWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TCIMainWin::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TCIMainWin::closeEvent(QCloseEvent* event)
{
    const QString caption = ButtonProcessingStop->text();
    // On the processing page either caption refuses the close. Once the button reads anything
    // else, the window may go.
    if (PageControlMain->currentWidget() == TabProcessing && (caption == "ABORT" || caption == "Aborted")) {
        event->ignore();
        return;
    }
    event->accept();
    // Runs while the window is still visible: Qt hides it, and so reaches FormHide, only after
    // this handler returns.
    if (OnClosed) OnClosed();
}

void TCIMainWin::FormShow()
{
    try {
        // The mutex is recursive, so a second show without a hide between would count two locks
        // against the single unlock in FormHide. The flag prevents that.
        if (!noticeLockHeld_) {
            NoticeLock.lock();
            noticeLockHeld_ = true;
        }
        if (links_.sync && links_.sync->IsConnected()) links_.sync->SetLoaderIdle(false);
        LogFileName = TodaysLogFileName();
        if (links_.mainWindow) {
            Positioning = true;
            Dock();
            Positioning = false;
            raise();
            links_.mainWindow->HideChartWindows();
            links_.mainWindow->HideUpdateNotice();
        }
        // A start-up message comes before the finalize question, and that before the source pages.
        // With a message pending, the question has to wait for a later step.
        if (!LabelMessage->text().isEmpty()) {
            // After a failed start-up there is no OK button, so the message page cannot be left
            // for the loading pages.
            ButtonMessageOk->setVisible(!InitFailed);
            ShowPage(TabMessage);
        } else if (HasUnfinalizedDatabase) {
            ShowFinalizeQuestion();
        } else {
            ShowPage(TabMain);
            // If Load Charts is already in front, no tab change will be signalled, so the list is
            // dressed and the source detected here. Otherwise switching the tab fires
            // currentChanged, which leads to TabLoadChartsShow.
            if (PageControlMainSub->currentWidget() == TabLoadCharts) {
                DressFolderList();
                DetectChartSource();
            } else {
                PageControlMainSub->setCurrentWidget(TabLoadCharts);
            }
        }
    } catch (const std::exception& error) {
        // This runs inside a Qt event handler, which an exception must not leave; it ends in the
        // trace instead.
        win::Trace("TCIMainWin::FormShow", error.what());
    }
}

void TCIMainWin::FormHide()
{
    // Unlocks only what FormShow locked; a hide without a lock held would otherwise unlock a mutex
    // that this thread does not own.
    if (noticeLockHeld_) {
        noticeLockHeld_ = false;
        NoticeLock.unlock();
    }
    // An ordinary message is thus seen once. After a failed start-up the text stays, and every
    // later show ends at it again.
    if (!InitFailed) LabelMessage->clear();
    if (links_.sync && links_.sync->IsConnected()) {
        // The loader lock is handed back before the loader reports itself idle.
        if (links_.sync->IsLoaderLocked()) links_.sync->RequestLoaderLock(false);
        links_.sync->SetLoaderIdle(true);
    }
}

void TCIMainWin::ShowFinalizeQuestion()
{
    LabelFinalize1->setText(QString::fromStdString(ProgramName + " has detected that the previous chart loading session "
                                                   "for the chart database " + UnfinalizedDatabaseName_ + " was interrupted."));
    ShowPage(TabFinalize);
}

void TCIMainWin::SetWindowSize(int, int height)
{
    // The window is always kWidth wide; it is docked again at its new height.
    Positioning = true;
    // The order matters: ApplySizeRules reads MinHeight, and Qt holds a resize within the limits
    // then in force. With the old limits still set, the new height could be cut off.
    MinHeight = height;
    ApplySizeRules();
    // While FixedHeight is set it is the lower bound: a height of 300 with FixedHeight 399 gives
    // 399.
    resize(kWidth, std::max(height, FixedHeight));
    // A hidden window is not moved here; FormShow docks it when it appears.
    if (links_.mainWindow && isVisible()) Dock();
    Positioning = false;
}

void TCIMainWin::DressFolderList()
{
    if (engines_.manager == nullptr) return;
    // The adapter lives only for this call, so the manager must not keep the pointer it is given.
    DirectoryFonts appearance(*DirListCD);
    engines_.manager->ConfigureDirectoryControl(&appearance);
}

void TCIMainWin::ApplySizeRules()
{
    // With FixedHeight 399 the least and greatest height are both 399 and the window cannot be
    // resized. With FixedHeight 0 and MinHeight 399 it may grow from 399 without limit.
    const int least = FixedHeight > 0 ? FixedHeight : MinHeight;
    setMinimumSize(kWidth, least);
    setMaximumSize(kWidth, FixedHeight > 0 ? FixedHeight : QWIDGETSIZE_MAX);
}

// Uses links_.mainWindow without a test, so a caller checks it first, as FormShow and
// SetWindowSize do.
void TCIMainWin::Dock()
{
    // Its left edge at the chart panel's, the bottom edge of its frame at the main window's.
    const QWidget& main = links_.mainWindow->DockingWindow();
    // The frame's height counts, title bar included: in a main window 900 high, a frame of 430
    // gets its top at 470.
    const QPoint corner(links_.mainWindow->ChartAreaLeft(), main.height() - frameGeometry().height());
    // A window of its own is moved in screen coordinates, a child widget in those of its parent.
    move(isWindow() ? main.mapToGlobal(corner) : corner);
}

// ---- Update notices ----

void TCIMainWin::StartUpdateMonitor(const std::string& folder, const std::string& alternativeFolder)
{
    // No search starts while the window is shown, in Navtor mode, without a monitor, or when the
    // setting turns it off.
    if (isVisible() || NavtorMode || !links_.monitor || core::IniGlobals.disable_chart_update_monitor) return;
    // A connected service that is locked also holds the search back.
    if (links_.sync && links_.sync->IsConnected() && links_.sync->IsServiceLocked()) return;
    links_.monitor->Start(
        folder, alternativeFolder,
        [this] {
            // Locked in the first callback and unlocked in the second. A recursive mutex belongs
            // to the thread that locked it, so the monitor has to run both on one thread, in this
            // order and as a pair.
            NoticeLock.lock();
            if (links_.sync && links_.sync->IsConnected()) links_.sync->SetLoaderIdle(false);
        },
        [this](const UpdateNotice& found) {
            // An empty text means that nothing was found; a notice from an earlier search then
            // stays as it is.
            if (!found.text.empty()) SetUpdateNotice(found);
            // If the window has been shown in the meantime, it counts as busy itself, and FormHide
            // reports idle later.
            if (links_.sync && links_.sync->IsConnected() && !isVisible()) links_.sync->SetLoaderIdle(true);
            NoticeLock.unlock();
        });
}

bool TCIMainWin::HasPendingUpdateNotice()
{
    // With the window open, the operator is already at the loader, so a waiting notice is dropped
    // rather than announced.
    if (isVisible()) {
        SetUpdateNotice({});
        return false;
    }
    return !NoticeText.empty();
}

UpdateNotice TCIMainWin::TakeUpdateNotice()
{
    // Copying and clearing happen under one lock, so a notice is handed out once and a search in
    // progress cannot replace it halfway. The call waits while another thread holds the lock.
    std::lock_guard lock(NoticeLock);
    UpdateNotice taken{NoticeFolder, NoticeAlternativeFolder, NoticeText, NoticeDatabase};
    SetUpdateNotice({});
    return taken;
}

void TCIMainWin::SetUpdateNotice(const UpdateNotice& notice)
{
    NoticeFolder = notice.folder;
    NoticeAlternativeFolder = notice.alternativeFolder;
    NoticeText = notice.text;
    NoticeDatabase = notice.database;
}

// ---- Hooks ----

void TCIMainWin::LoadChartsFrom(std::string folder, std::string alternativeFolder)
{
    if (!engines_.manager) return;
    AutoLoadInProgress = true;
    try {
        // The error_code form of is_directory returns false for a folder that cannot be reached,
        // where the plain form would throw.
        std::error_code error;
        // The same folder twice is no alternative, so the second is dropped.
        if (alternativeFolder == folder) alternativeFolder.clear();
        // If just the second folder exists, it takes the place of the first and no alternative
        // remains.
        if (!std::filesystem::is_directory(folder, error) && std::filesystem::is_directory(alternativeFolder, error)) {
            folder = alternativeFolder;
            alternativeFolder.clear();
        }
        if (std::filesystem::is_directory(folder, error)) {
            // Set before the window is shown or the tab is switched, since both lead to code that
            // works on SourceFolder.
            SourceFolder = folder;
            DirListCD->SetDirectory(folder);
            if (isVisible()) {
                ShowPage(TabMain);
                PageControlMainSub->setCurrentWidget(TabLoadCharts);
                DetectChartSource();
            } else {
                // Showing the window runs FormShow, which does the detection itself if it gets as
                // far as the source pages; the visible case above has to ask for it.
                show();
            }
            // From here the page on show decides what is loaded. A disabled load button means that
            // nothing starts, just as it would for the operator.
            QWidget* page = PageControlChartRight->currentWidget();
            if (page == ChartS63 && ChartS63->ButtonLoadChartsS63->isEnabled()) {
                // With AIOLoadPending set, this load does not ask for the window to close at its
                // end.
                if (!AIOLoadPending) CloseWhenDone = true;
                ButtonLoadChartsS63Click();
            } else if (page == ChartS63Media && ChartS63Media->ButtonLoadChartsS63Media->isEnabled()) {
                CloseWhenDone = true;
                ButtonLoadChartsS63MediaClick();
            } else if (page == ChartNavSync && ChartNavSync->ButtonNavtorLoadCharts->isEnabled()) {
                CloseWhenDone = true;
                ButtonLoadChartsS63Click();
            } else if (page == ChartCM93v3 && setup_) {
                // A database to install, or a newer edition of an installed one.
                const int32_t state = setup_->MediumState();
                // Any state other than these two, such as -1 for a medium not read, leaves the
                // choice null and starts nothing.
                QRadioButton* choice = state == kMediumNotInstalled ? ChartCM93v3->radInstall
                                       : state == kMediumNewer ? ChartCM93v3->radUpdate
                                                                      : nullptr;
                // The page can hide or disable a choice, and an automatic load respects that.
                // CloseWhenDone is set only once a job is really asked for.
                if (choice != nullptr && choice->isVisible() && choice->isEnabled()) {
                    CloseWhenDone = true;
                    choice->setChecked(true);
                    btnDBExecuteClick();
                }
            }
            // Kept only if the folder exists; otherwise a value left from an earlier call is
            // cleared.
            AlternativeFolder = std::filesystem::is_directory(alternativeFolder, error) ? alternativeFolder : std::string();
        }
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::LoadChartsFrom", error.what());
    }
    // Reached after an exception too, so the flag cannot stay set.
    AutoLoadInProgress = false;
}

void TCIMainWin::DeleteCellFromDatabase(const std::string& database, const std::string& cell)
{
    // Both names are needed: an empty one ends the call before the window is shown or the database
    // released.
    if (database.empty() || cell.empty() || !engines_.jobs) return;
    show();
    ReleaseChartDatabase(database);
    // The database is released before the job that deletes from it. If the job does not start, no
    // end of job will follow to attach it again, so that is done here.
    if (!engines_.jobs->StartDelete(LogFileName, cell, database)) ReattachChartDatabase();
}

// ---- Processing list ----

void TCIMainWin::AddProcessingLine(const std::string& text, bool withTimeStamp, bool keepAll)
{
    processingLines_.Add(withTimeStamp ? TimeStampNow() + text : text, keepAll);
    ShowProcessingLines();
}

void TCIMainWin::AppendToLastProcessingLine(const std::string& text)
{
    processingLines_.AppendToLast(text);
    ShowProcessingLines();
}

void TCIMainWin::ShowProcessingLines()
{
    // The text replaced in place: unlike a new text for the control, this keeps its scroll
    // position, so that only the lines shown at its end are laid out, not those at its top too.
    QTextCursor all(MemoProcessing->document());
    all.select(QTextCursor::Document);
    all.insertText(processingLines_.Text());
    MemoProcessing->moveCursor(QTextCursor::End);
    MemoProcessing->ensureCursorVisible();
}

void TCIMainWin::DrainLogMessages()
{
    if (!engines_.progress) return;
    chartimport::S63_LogMessage message;
    // An empty queue returns before the list is touched, which spares a redraw on a quiet tick.
    if (!engines_.progress->PopLogMessage(message)) return;
    // One stamp serves the whole batch: it gives the time of this pass, not the time each message
    // was made.
    const std::string now = TimeStampNow();
    // The first message has already been taken by the test above, so the loop handles one before
    // it asks for the next.
    do {
        if (message.appendToLast) processingLines_.AppendToLast(message.text);
        else processingLines_.Add(message.timeStamped ? now + message.text : std::move(message.text), message.keep);
    } while (engines_.progress->PopLogMessage(message));
    // Redrawn once after the batch; ten messages in one tick cost one replacement of the text, not
    // ten.
    ShowProcessingLines();
}

void TCIMainWin::TimerProgressTimer()
{
    if (!engines_.progress) {
        TimerProgress->stop();
        return;
    }
    const chartimport::S63_ProgressData::Snapshot state = engines_.progress->TakeProgress();
    if (state.changed) {
        // A total below the bar's value means that a shorter stage has begun. With the bar at 80
        // and a new state of 5 out of 20, it goes to 0, gets the maximum 20 and then shows 5.
        if (state.total < ProgressBarLoad->value()) ProgressBarLoad->setValue(0);
        ProgressBarLoad->setMaximum(std::max(state.total, 0));
        // Counts outside the range are held at its ends: 120 of 100 shows 100. A negative total
        // becomes 0, which Qt draws as a busy bar without a percentage.
        ProgressBarLoad->setValue(std::clamp(state.done, 0, std::max(state.total, 0)));
        LabelProcessing->setText(QString::fromStdString(state.status));
        LabelETA->setText(QString::fromStdString(state.detail));
    }
    // Outside the test above, because messages may wait even when the counts have not changed.
    DrainLogMessages();
    // Turns on every tick, so the operator sees that the window is alive during a long step
    // without progress.
    LedSpiralProcessing->Advance();
}

}  // namespace korvan::chartloading
