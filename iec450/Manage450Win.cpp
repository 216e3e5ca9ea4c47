/*
 * Builds the network utilities window, owns the receiver's input and drives both from timers and
 * messages. Dispatch takes the messages of the capture thread, turns them into state flags and has
 * waiting frames passed to the receiver. The one-second timer reads those flags, loads the
 * configuration, opens and reopens the input, switches between primary and backup address and
 * shows the state. The configuration must be loaded before the input opens, since the capture
 * filter is built by the receiver. Without the capture library the timer is stopped at
 * construction.
 */
#include "iec450/Manage450Win.h"

#include <QAction>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "core/helpers/NetworkSettings.h"
#include "core/settings/IniGlobals.h"
#include "core/state/GlobalState.h"
#include "iec450/Manage450MainNeeds.h"
#include "iec450/PcapBinding.h"
#include "iec450/TransmissionGroups.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Bus.h"
#include "platform/win/BusMessages.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "sentences/SentenceLayerNeeds.h"

namespace korvan::iec450 {

namespace {

TManage450Win* g_window = nullptr;
Manage450Needs g_needs;

constexpr int kStatusPage = 0, kLogPage = 1, kScanPage = 2, kRejectedPage = 3, kToolsPage = 4;
// The log file is shortened once it has kLogTrimLines lines, to its last kLogKeptLines.
constexpr size_t kLogTrimLines = 1024, kLogKeptLines = 512;


std::string TimeStamp() { return QDateTime::currentDateTime().toString("dd.MM.yy hh:mm").toStdString(); }

QLabel* ValueLabel(QWidget* parent, const char* name, int x, int y, const char* hint) {
    auto* label = new QLabel("0", parent);
    label->setObjectName(name);
    // The width fits the columns of BuildForm: a value at 8 + 248 = 256 ends at 345, before the
    // next caption at 376.
    label->setGeometry(x, y, 89, 20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(hint);
    return label;
}

// As wide as its text (the captions size themselves to the form's font).
void CaptionLabel(QWidget* parent, const char* text, int x, int y, const char* hint) {
    auto* label = new QLabel(text, parent);
    label->setToolTip(hint);
    label->setGeometry(x, y, label->sizeHint().width(), 20);
}

vcl::Panel* StatusPanel(QWidget* parent, const char* name) {
    auto* panel = new vcl::Panel(parent);
    panel->setObjectName(name);
    panel->setGeometry(64, 8, 417, 25);
    panel->SetAlignment(vcl::TextAlign::Left);
    panel->SetBevelOuter(vcl::Bevel::None);
    panel->SetCaption(" Starting up...");
    return panel;
}

}  // namespace

TManage450Win* Manage450Win() { return g_window; }

// The struct is copied, but the main window interface it points to is not owned. That object must
// live for as long as FormShow may ask it for its rectangle.
void ConnectManage450(const Manage450Needs& needs) { g_needs = needs; }
const Manage450Needs& ConnectedManage450Needs() { return g_needs; }

// The order matters: BindEvents needs the widgets of BuildForm, the capture thread needs the bus
// window's handle, and the capture library is loaded before the thread is created. The window is
// made known to others last, when it is complete.
TManage450Win::TManage450Win(QWidget* parent) : QWidget(parent) {
    setObjectName("Manage450Win");
    setWindowTitle("IEC 61162-450 network utilities");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(1105, 253);
    BuildForm();
    BindEvents();
    // Indexed by data class 0 to 9, where 0 is the plain background. sgScanDrawCell checks the
    // same range, so an added class needs both changed.
    DataClassColours = {palette().color(QPalette::Base), QColor(255, 225, 225), QColor(255, 240, 225),
                        QColor(255, 255, 225), QColor(255, 225, 255), QColor(225, 255, 225),
                        QColor(225, 255, 255), QColor(240, 240, 240), QColor(225, 240, 255),
                        QColor(240, 225, 255)};
    LogFileName = win::ProgramFolder() / "T450Receiver.log";
    busWindow_ = std::make_unique<win::BusWindow>("TManage450Win", "IEC 61162-450 network utilities",
                                                  [this](const win::WindowMessage& m) -> win::LRESULT {
                                                      Dispatch(m.msg);
                                                      return 0;
                                                  },
                                                  false);
    PcapLoaded = LoadPcapLibrary();
    CaptureThread = std::make_unique<TPCapReceiveThread>(busWindow_->Handle(), 0,
                                                         [this](const CaptureReport& r) { ReportError(r); });
    // Without the library no input can be opened, so the timer that would keep trying, started by
    // BuildForm, is stopped.
    if (!PcapLoaded) Timer1Sec->stop();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    g_window = this;
    sentences::ConnectIec450(this);
}

// Withdraws the window from its outside users first, and only where it is still the registered
// one. The thread must end before the library is unloaded, as it could still be running the
// library's code.
TManage450Win::~TManage450Win() {
    if (sentences::Iec450Source() == this) sentences::ConnectIec450(nullptr);
    if (g_window == this) g_window = nullptr;
    CaptureThread.reset();  // stops and joins the capture thread
    if (PcapLoaded) UnloadPcapLibrary();
}

win::HWND TManage450Win::Handle() const { return busWindow_ ? busWindow_->Handle() : 0; }

void TManage450Win::BuildForm() {
    PageControlMain = vcl::FillingPageControl(this);
    auto page = [this](const char* name, const char* caption) { return vcl::AddPage(PageControlMain, name, caption); };
    TabSheetStatus = page("TabSheetStatus", "Status");
    TabSheetLog = page("TabSheetLog", "Logs");
    TabSheetScan = page("TabSheetScan", "Available data");
    TabSheetRejected = page("TabSheetRejected", "Rejected data");
    TabSheetTools = page("TabSheetTools", "Configuration / Tools");
    // The main program hides the scan and tools pages.
    PageControlMain->setTabVisible(kScanPage, false);
    PageControlMain->setTabVisible(kToolsPage, false);

    LabelStatus = new QLabel("Status:", TabSheetStatus);
    LabelStatus->setObjectName("LabelStatus");
    LabelStatus->move(8, 8);
    PanelStatus = StatusPanel(TabSheetStatus, "PanelStatus");
    struct Row {
        QLabel** label;
        const char* name;
        const char* caption;
        int x, y;
        const char* hint;
    };
    const Row rows[] = {
        {&lbIgnored, "lbIgnored", "Ignored  (packets/s)", 8, 48, "Ignored packets/s (10 s average)"},
        {&lbProcessed, "lbProcessed", "Processed  (packets/s)", 8, 72, "Packets processed/s (10 s average)"},
        {&lbUdpDroppedPackets, "lbUdpDroppedPackets", "UDP packets dropped (buffer overflow)", 8, 96,
         "UDP packets not processed due to full buffer"},
        {&lbUdpChecksumErrors, "lbUdpChecksumErrors", "UDP checksum errors", 8, 120, "UDP packets with wrong or missing checksum"},
        {&lbUdpHeaderErrors, "lbUdpHeaderErrors", "UDP header errors", 8, 144, "UDP packets without the UdPbC header"},
        {&lbTagChecksumErrors, "lbTagChecksumErrors", "Tag checksum errors", 376, 48, "Lines with wrong or missing tag block checksums"},
        {&lbTagSyntaxErrors, "lbTagSyntaxErrors", "Tag syntax errors", 376, 72,
         "Issues with tag block length, illegal characters, delimiters, illegal field values"},
        {&lbTagFramingErrors, "lbTagFramingErrors", "Tag framing errors", 376, 96, "Incorrect start or termination of TAG block"},
        {&lbTagBlockFormattingErrors, "lbTagBlockFormattingErrors", "Tag block formatting erros", 376, 120,
         "Tag blocks not conforming to NMEA 0183"},
        {&lbTagContentErrors, "lbTagContentErrors", "Tag content errors", 376, 144,
         "Missing mandatory tags, missing g tag for MSM sentences"},
        {&lbNmeaChecksumErrors, "lbNmeaChecksumErrors", "NMEA checksum errors", 744, 48, "Lines with wrong or missing NMEA checksums"},
        {&lbNmeaSyntaxErrors, "lbNmeaSyntaxErrors", "NMEA syntax errors", 744, 72, "Lines with incorrect NMEA sentence format"},
        {&lbOutDroppedErrors, "lbOutDroppedErrors", "Lines dropped (buffer overflow)", 744, 96,
         "Lines not forwarded due to a full output buffer"},
    };
    for (const Row& r : rows) {
        CaptionLabel(TabSheetStatus, r.caption, r.x, r.y, r.hint);
        *r.label = ValueLabel(TabSheetStatus, r.name, r.x + 248, r.y, r.hint);
    }
    ButtonReset = new QPushButton("Reset Counts", TabSheetStatus);
    ButtonReset->setObjectName("ButtonReset");
    ButtonReset->setGeometry(960, 144, 123, 31);

    auto* logLayout = new QVBoxLayout(TabSheetLog);
    MemoLog = new QPlainTextEdit(TabSheetLog);
    MemoLog->setObjectName("MemoLog");
    MemoLog->setReadOnly(true);
    logLayout->addWidget(MemoLog);

    auto* scanLayout = new QVBoxLayout(TabSheetScan);
    scanLayout->setContentsMargins(0, 0, 0, 0);
    sgScan = new vcl::StringGrid(TabSheetScan);
    sgScan->setObjectName("sgScan");
    sgScan->SetColCount(5);
    sgScan->SetRowCount(2);
    sgScan->SetFixedRows(1);
    sgScan->SetFixedCols(0);
    sgScan->SetDefaultRowHeight(18);
    sgScan->SetRowSelect(true);
    sgScan->SetScrollBars(vcl::GridScrollBars::Vertical);
    QFont courier("Courier New");
    courier.setPixelSize(13);
    sgScan->setFont(courier);
    scanLayout->addWidget(sgScan);

    auto* rejectedLayout = new QVBoxLayout(TabSheetRejected);
    MemoOutput = new QPlainTextEdit(TabSheetRejected);
    MemoOutput->setObjectName("MemoOutput");
    MemoOutput->setReadOnly(true);
    MemoOutput->setFont(courier);
    MemoOutput->setContextMenuPolicy(Qt::CustomContextMenu);
    rejectedLayout->addWidget(MemoOutput);
    PopupMenuRejected = new QMenu(this);
    PopupMenuRejected->setObjectName("PopupMenuRejected");
    RejectedPause = PopupMenuRejected->addAction("&Pause");
    RejectedPause->setObjectName("RejectedPause");
    RejectedPause->setCheckable(true);
    RejectedClear = PopupMenuRejected->addAction("&Clear");
    RejectedClear->setObjectName("RejectedClear");
    RejectedSave = PopupMenuRejected->addAction("&Save to file...");
    RejectedSave->setObjectName("RejectedSave");

    LabelStatusTools = new QLabel("Status:", TabSheetTools);
    LabelStatusTools->setObjectName("LabelStatusTools");
    LabelStatusTools->move(8, 8);
    PanelStatusTools = StatusPanel(TabSheetTools, "PanelStatusTools");
    ButtonConfigureNet = new QPushButton("Configure networks...", TabSheetTools);
    ButtonConfigureNet->setObjectName("ButtonConfigureNet");
    ButtonConfigureNet->setGeometry(8, 48, 233, 30);
    sbFileLog = new QToolButton(TabSheetTools);
    sbFileLog->setObjectName("sbFileLog");
    sbFileLog->setText("Log network activity to file...");
    sbFileLog->setCheckable(true);
    sbFileLog->setGeometry(9, 88, 232, 30);

    Timer1Sec = new QTimer(this);
    Timer1Sec->setObjectName("Timer1Sec");
    Timer1Sec->setInterval(1000);
    // Runs from the start, though its slot is connected only in BindEvents. Timer100ms below is
    // merely prepared; ApplyRejectedPause starts it for the Rejected data page.
    Timer1Sec->start();
    Timer100ms = new QTimer(this);
    Timer100ms->setObjectName("Timer100ms");
    Timer100ms->setTimerType(Qt::PreciseTimer);
    Timer100ms->setInterval(100);
}

void TManage450Win::BindEvents() {
    connect(Timer1Sec, &QTimer::timeout, this, [this] { Timer1SecTimer(); });
    connect(Timer100ms, &QTimer::timeout, this, [this] { Timer100msTimer(); });
    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    connect(ButtonConfigureNet, &QPushButton::clicked, this, [this] { ButtonConfigureNetClick(); });
    connect(sbFileLog, &QToolButton::clicked, this, [this] { sbFileLogClick(); });
    // triggered comes from the user's choice in the menu. toggled would also fire on the
    // setChecked in ApplyRejectedPause and flip the pause back.
    connect(RejectedPause, &QAction::triggered, this, [this] { RejectedPauseClick(); });
    connect(RejectedClear, &QAction::triggered, this, [this] { RejectedClearClick(); });
    connect(RejectedSave, &QAction::triggered, this, [this] { RejectedSaveClick(); });
    connect(MemoOutput, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuRejected->popup(MemoOutput->mapToGlobal(p)); });
    // The signal arrives after the change, so activePage_ still names the page being left, which
    // is stopped before the new one starts. While the window is hidden only the index is noted,
    // and FormShow starts the page later.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible()) {
            PageHidden(activePage_);
            PageShown(index);
        }
        activePage_ = index;
    });
    TabSheetScan->installEventFilter(this);
    connect(sgScan, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { sgScanMouseDown(button, x, y); });
    sgScan->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        sgScanDrawCell(canvas, col, row, rect, state);
    };
}

// The heading colour wins over the selection, and the selection over the data class. The class is
// read from column 0 whatever the column, so a row has one colour; a row without that item counts
// as class 0.
void TManage450Win::sgScanDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
    QColor back = DataClassColours[0];
    if (state.fixed) {
        back = sgScan->FixedCellColor();
    } else if (state.selected) {
        back = palette().color(QPalette::Highlight);
    } else {
        const int dataClass = sgScan->item(row, 0) ? sgScan->item(row, 0)->data(Qt::UserRole).toInt() : 0;
        if (dataClass >= 0 && dataClass <= 9) back = DataClassColours[static_cast<size_t>(dataClass)];
    }
    canvas.fillRect(rect, back);
    canvas.setPen(state.selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    canvas.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, sgScan->Cells(col, row));
}

// --- window messages and frames -----------------------------------------------------------

void TManage450Win::Dispatch(uint32_t msg) {
    switch (msg) {
    case win::WM_450_FRAMES_RECEIVED: OnFramesReceived(); break;
    case win::WM_450_INPUT_IDLE: OnCaptureIdle(); break;
    case win::WM_450_INPUT_CONNECTED: OnInputConnected(); break;
    case win::WM_450_INPUT_DISCONNECTED: OnInputDisconnected(); break;
    case win::WM_450_LOGGING_STARTED: OnLoggingStarted(); break;
    default: break;
    }
}

// Ticks of the one-second timer without data before the other address is tried. -1 means no
// countdown, as without a backup there is nothing to switch to.
int TManage450Win::FailoverStart() const { return BackupAddress().empty() ? -1 : 60; }
std::string TManage450Win::PrimaryAddress() const { return setup_ ? setup_->InputAddress() : core::NetCfg.iecIp; }
std::string TManage450Win::BackupAddress() const
{
    return setup_ ? setup_->BackupInputAddress() : core::NetCfg.backupIecIp;
}

// From here on setup_ switches the source of the settings, the capture filter and what a press on
// a scan row does. The object is referred to, not owned, so it must live as long as this window
// uses it.
void TManage450Win::ServeSetup(SetupForManage450& setup)
{
    setup_ = &setup;
    Timer1Sec->stop();  // the Setup main window starts it once its settings are loaded
    PageControlMain->setTabVisible(kScanPage, true);
    PageControlMain->setTabVisible(kToolsPage, true);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

// Only the change from idle to busy sets DataArrived. The one-second timer takes it up to show
// "Active", and that state holds the failover countdown.
void TManage450Win::OnFramesReceived() {
    if (InputIdle) {
        InputIdle = false;
        DataArrived = true;
    }
    ProcessCapturedFrames();
}

// Frames still waiting are processed before the input counts as idle. The countdown starts only on
// the change to idle; if each further idle message set it back, it might not run out and the
// backup would not be tried.
void TManage450Win::OnCaptureIdle() {
    ProcessCapturedFrames();
    if (!InputIdle) {
        InputIdle = true;
        FailoverCountdown = FailoverStart();
    }
}

// The countdown starts here too, because an input that opens but delivers nothing must also lead
// to the backup. InputFailures returns to 0, which brings back the short delay before reopening.
void TManage450Win::OnInputConnected() {
    InputConnected = true;
    InputIdle = true;
    FailoverCountdown = FailoverStart();
    InputFailures = 0;
    StateText("Input connected");
}

// Clears what depends on an open input. OpenDelay 2 lets the timer reopen on its second tick, and
// -1 ends the logging count, which would otherwise go on and restart the reopened input.
void TManage450Win::OnInputDisconnected() {
    InputConnected = false;
    InputReady = false;
    ActiveShown = false;
    InputIdle = true;
    OpenDelay = 2;
    LoggingSecondsLeft = -1;
    FailoverCountdown = FailoverStart();
    StateText("Input disconnected");
}

void TManage450Win::OnLoggingStarted() {
    StateText("Logging input to file");
    LoggingSecondsLeft = 60;
}

// Runs on the frames message and on the idle message alike and empties the capture thread's store.
// The drop count from TakeFrame goes along with each frame to the receiver.
void TManage450Win::ProcessCapturedFrames() {
    if (!CaptureThread) return;
    CapturedFrame frame;
    uint32_t dropped = 0;
    while (CaptureThread->TakeFrame(&frame, dropped)) {
        char* payload = reinterpret_cast<char*>(frame.Data) + frame.PayloadOffset;
        // The frame's zero byte (or the byte after the UDP length) ends the payload.
        payload[frame.PayloadLength] = 0;
        Receiver.ProcessDatagram(frame.Port, payload, static_cast<int>(frame.PayloadLength), dropped, false, nullptr);
    }
}

// Handed to the capture thread as its report callback. A failure raises InputFailures, which
// lengthens the delay before later openings, and changes the address where a backup exists, so
// that repeated failures alternate between the two.
void TManage450Win::ReportError(const CaptureReport& report) {
    if (!report.ErrorText.empty()) LogLine(report.ErrorText, report.ErrorToLog);
    if (report.ErrorIsFailure) {
        ++InputFailures;
        LoggingSecondsLeft = -1;
        if (!BackupAddress().empty()) UseBackupInput = !UseBackupInput;
    }
}

int TManage450Win::QueueDrainAll(int queue, char* buffer, int capacity) {
    int size = capacity;
    if (!Receiver.DrainQueue(queue, buffer, size)) return 0;
    return size;
}

// --- input control --------------------------------------------------------------------------

void TManage450Win::Timer1SecTimer() {
    // The timer already runs while the main program starts, so its ticks are ignored until
    // StartupComplete is set. The Setup program starts the timer itself and needs no such wait.
    if (!setup_ && !core::StartupComplete) return;
    if (!StartShown) {
        InputReady = false;
        StateText("IEC 61162-450 handler starting...");
        StartShown = true;
    }
    // Loaded once, and again after RestartInput clears the flag. An exception caught here leaves
    // it clear, so the next tick tries again.
    if (!ConfigLoaded) {
        try {
            InputReady = false;
            StateText("Loading IEC 61162-450 config...");
            std::string sfi = core::NetCfg.systemFunctionId.substr(0, 6);
            if (setup_) {
                setup_->ReloadNetworkSettings();
                if (const std::string own = setup_->ChartProgramAddress(); !own.empty())
                    setup_->TakeChartProgramAddress(own);
                sfi = setup_->SystemFunctionId().substr(0, 6);
            }
            // Zeroing first means that a shorter id is followed by zeros and nothing of an earlier
            // one remains. The copy is at most six bytes long.
            std::memset(Receiver.OwnSfi, 0, sizeof Receiver.OwnSfi);
            std::memcpy(Receiver.OwnSfi, sfi.data(), sfi.size());
            Receiver.AllowUngroupedMsm = true;
            Receiver.AcceptForeignDestination = false;
            Receiver.RemoveAllQueues();
            LoadReceiverConfig();
            StateText("Config loaded");
            ConfigLoaded = true;
        } catch (const std::exception& e) {
            LogLine("Error QVE-802: " + win::ExceptionClassName(e), true);
            return;
        }
    }
    if (PrimaryAddress().empty()) {
        StateText("Please configure network settings");
        return;
    }
    // 86400 ticks of one second are a day. A negative value keeps the trimming off.
    if (LogTrimCountdown >= 0 && --LogTrimCountdown == 0) {
        TrimLogFile();
        LogTrimCountdown = 86400;
    }
    const bool connected = InputConnected;
    if (!connected) {
        // A negative delay means that the last attempt brought no connection, so a new wait is
        // set, longer with every ten failures: 10, 60, 3600, then 86400 ticks. An attempt leaves
        // the delay at 0; the next tick makes it -1, and the one after sets 10 and counts it to 9.
        // With few failures the attempts therefore lie 11 ticks apart.
        if (OpenDelay < 0) {
            OpenDelay = InputFailures < 10 ? 10 : InputFailures < 20 ? 60 : InputFailures < 30 ? 3600 : 86400;
            // The failover count covers the wait as well, so the reopened input still has 60 ticks
            // to deliver data before the address changes.
            FailoverCountdown = BackupAddress().empty() ? -1 : OpenDelay + 60;
        }
        if (OpenDelay >= 0 && --OpenDelay == 0) {
            StateText("Opening input");
            InputReady = false;
            OpenInput(CaptureLive, "");
        }
    }
    // Counts only while no data is shown as flowing. A switch leaves the count at 0, the next tick
    // makes it -1, and it rests until a connection, an idle message or a new reopening delay sets
    // it again.
    if (!(ActiveShown && InputReady) && FailoverCountdown >= 0 && --FailoverCountdown == 0) {
        InputReady = false;
        if (CaptureThread) CaptureThread->RequestStop();
        UseBackupInput = !UseBackupInput;
        LogLine("QVE-RECV-110: No data, switching input to " + (UseBackupInput ? BackupAddress() : PrimaryAddress()), true);
        OpenInput(CaptureLive, "");
        return;
    }
    if (!connected) return;
    // One step a tick: the first tick after connecting shows "Ready". Data that has come by then
    // waits in DataArrived, and the next tick shows "Active".
    if (!InputReady) {
        StateText("Ready");
        InputReady = true;
    } else if (DataArrived) {
        if (!ActiveShown) StateText("Active");
        ActiveShown = true;
        DataArrived = false;
    } else if (InputIdle && ActiveShown) {
        StateText("Idle");
        ActiveShown = false;
    }
    // Only the page in view is refreshed. UpdateStatistics relies on this one-second pace, as it
    // takes each difference of counters as packets per second.
    if (isVisible()) {
        if (PageControlMain->currentIndex() == kStatusPage)
            UpdateStatistics(true);
        else if (PageControlMain->currentIndex() == kScanPage)
            FillScanGrid();
    }
    // Going from 60 to 0 takes 60 ticks. At 0 the input is opened again without a file, and the
    // next tick makes the value -1, which ends the count.
    if (LoggingSecondsLeft >= 0) {
        --LoggingSecondsLeft;
        if (LoggingSecondsLeft > 0) StateText("Logging input to file (" + std::to_string(LoggingSecondsLeft) + " seconds left)");
        if (LoggingSecondsLeft == 0) {
            if (sbFileLog->isChecked()) sbFileLog->setChecked(false);
            OpenInput(CaptureLive, "");
        }
    }
}

// Returns true once the capture is requested, not when it is connected; OnInputConnected follows
// later. A false result, an empty filter included, counts in InputFailures and changes to the
// other address where there is a backup.
bool TManage450Win::OpenInput(int32_t mode, const std::string& fileName) {
    bool result = false;
    try {
        if (!CaptureThread) {
            LogLine("Error QVE-102: Receive thread not running", true);
        } else {
            // The flag that lets the Setup program's input listen to all groups is set for a
            // capture to file as well.
            const std::string filter = Receiver.BuildCaptureFilter(setup_ != nullptr || mode == CaptureLiveToFile);
            if (filter.empty()) {
                StateText("Configure a sensor for SF input fully to start reception");
            } else {
                // Marked idle before the start, so the first frame counts as new data in
                // OnFramesReceived.
                InputIdle = true;
                const bool backup = UseBackupInput && !BackupAddress().empty();
                CaptureThread->StartCapture(backup ? BackupAddress() : PrimaryAddress(), filter, mode, fileName);
                result = true;
            }
        }
    } catch (const std::exception& e) {
        LogLine("Error QVE-100: " + win::ExceptionClassName(e), true);
        result = false;
    }
    if (!result) {
        ++InputFailures;
        if (!BackupAddress().empty()) UseBackupInput = !UseBackupInput;
    }
    return result;
}

void TManage450Win::StopInput() {
    try {
        if (!CaptureThread) {
            LogLine("Error QVE-107: Receive thread not running", true);
            return;
        }
        CaptureThread->RequestStop();
    } catch (const std::exception& e) {
        LogLine("Error QVE-106: " + win::ExceptionClassName(e), true);
    }
}

// Opens nothing itself: the timer loads the configuration again and, once the input is reported as
// disconnected, counts OpenDelay down from 2 and opens it. Clearing InputFailures takes away a
// long delay left by earlier failures.
void TManage450Win::RestartInput() {
    try {
        ConfigLoaded = false;
        StopInput();
        OpenDelay = 2;
        InputFailures = 0;
    } catch (const std::exception& e) {
        LogLine("Error QVE-605: " + win::ExceptionClassName(e), true);
    }
}

// Fetches rejected lines only while their page is in view. Each entry becomes two queued texts, a
// heading with group, port and category and then the line itself, and the whole batch is shown in
// one update.
void TManage450Win::Timer100msTimer() {
    if (!isVisible() || !RejectedTabActive || PageControlMain->currentIndex() != kRejectedPage) return;
    nmea_rejected entry;
    while (Receiver.TakeRejected(entry)) {
        QueueRejectedText(GroupNameOfPort(entry.port) + " (" + std::to_string(entry.port) + "), " +
                          T450Receiver::CategoryText(entry.category) + ":");
        QueueRejectedText(entry.line);
    }
    FlushRejectedLines();
}

// --- log and configuration ----------------------------------------------------------------

void TManage450Win::LogLine(const std::string& text, bool toFile) {
    try {
        PanelStatus->SetCaption(QString::fromStdString(" " + text));
        PanelStatus->repaint();
        if (isVisible() && PageControlMain->currentIndex() == kToolsPage) {
            PanelStatusTools->SetCaption(PanelStatus->Caption());
            PanelStatusTools->repaint();
        }
        if (!toFile) return;
        std::ofstream file(LogFileName, std::ios::app | std::ios::binary);
        if (file) file << TimeStamp() << ' ' << text << "\r\n";
        // Closing writes the buffered line out before TabSheetLogShow reads the file again.
        file.close();
        if (isVisible() && PageControlMain->currentIndex() == kLogPage) TabSheetLogShow();
    } catch (const std::exception& e) {
        PanelStatus->SetCaption(QString::fromStdString(" Error QVE-500: " + win::ExceptionClassName(e)));
    }
}

// Returns true when the log was shortened or needed no shortening, and false after an error was
// logged. Reading and writing have their own error codes, so the log tells which of the two
// failed.
bool TManage450Win::TrimLogFile() {
    const auto failed = [this](const char* code, const std::exception& e) {
        LogLine(std::string("Error ") + code + ": " + win::ExceptionClassName(e), true);
        return false;
    };
    try {
        if (!std::filesystem::exists(LogFileName)) return true;
    } catch (const std::exception& e) {
        return failed("QVE-501", e);
    }
    std::vector<std::string> lines;
    try {
        // A log that is there but cannot be read (not a file, no access) is a failed load.
        std::ifstream in(LogFileName, std::ios::binary);
        if (!in || !std::filesystem::is_regular_file(LogFileName))
            throw std::filesystem::filesystem_error("cannot read the log file", LogFileName,
                                                    std::make_error_code(std::errc::io_error));
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        // getline also ends on a read error. Without this check a partly read log would be taken
        // as whole, and its unread entries would be lost in the rewrite.
        if (in.bad())
            throw std::filesystem::filesystem_error("the log file broke off", LogFileName,
                                                    std::make_error_code(std::errc::io_error));
    } catch (const std::exception& e) {
        return failed("QVE-504", e);
    }
    if (lines.size() < kLogTrimLines) return true;
    std::string text;
    try {
        // With 1500 lines the loop runs from 988 to 1499, the newest 512. The start cannot fall
        // below 0, as fewer than 1024 lines have returned above.
        for (size_t i = lines.size() - kLogKeptLines; i < lines.size(); ++i) text += lines[i] + "\r\n";
        lines.clear();
    } catch (const std::exception& e) {
        return failed("QVE-501", e);
    }
    try {
        // Replaced whole: a failed write leaves the old log, never a short one.
        if (const win::WriteResult written = win::AtomicWriteFile(LogFileName, text); !written)
            throw std::runtime_error(written.error);
    } catch (const std::exception& e) {
        return failed("QVE-505", e);
    }
    LogLine(core::FormatText("Log file shortened to %d lines", static_cast<int>(kLogKeptLines)), true);
    return true;
}

// Gives each distinct pair of port and SFI one receiver queue and notes in SensorIecQueueIndex
// which queue belongs to each sensor slot. For example, slots 0 and 3 with port 60001 and "GP0001"
// and slot 5 with port 60002 and "HE0001" make two queues: slots 0 and 3 share index 0, slot 5
// gets 1.
void TManage450Win::LoadReceiverConfig() {
    try {
        // -1 means no queue. Slots skipped below keep it, whatever an earlier load had set.
        core::SensorIecQueueIndex.fill(-1);
        Receiver.RemoveAllQueues();
        struct iec_queue_data {
            int32_t Port;
            std::string Sfi;
            int32_t QueueIndex;
        };
        std::vector<int> configured;
        std::vector<iec_queue_data> list;
        for (int slot = 0; slot < core::kSensorSlots; ++slot) {
            const int32_t port = core::IniGlobals.sensor_iec_port[static_cast<size_t>(slot)];
            const std::string& sfi = core::IniGlobals.sensor_iec_sfi[static_cast<size_t>(slot)];
            if (port == 0 || sfi.size() != 6) continue;
            configured.push_back(slot);
            list.push_back({port, sfi, -1});
        }
        // std::unique removes only equal neighbours, so the list must first be sorted by both
        // fields.
        std::sort(list.begin(), list.end(), [](const iec_queue_data& a, const iec_queue_data& b) {
            return a.Port != b.Port ? a.Port < b.Port : a.Sfi < b.Sfi;
        });
        list.erase(std::unique(list.begin(), list.end(),
                               [](const iec_queue_data& a, const iec_queue_data& b) { return a.Port == b.Port && a.Sfi == b.Sfi; }),
                   list.end());
        for (size_t i = 0; i < list.size(); ++i) {
            if (!Receiver.AddQueue(list[i].Port, list[i].Sfi.c_str())) {
                LogLine("Failed to add receiver queues from config.", true);
                return;
            }
            // The index is the place in the order of adding, which is why all queues are removed
            // beforehand: queues left over would shift the numbers.
            list[i].QueueIndex = static_cast<int32_t>(i);
        }
        bool mapped = true;
        for (int slot : configured) {
            const size_t s = static_cast<size_t>(slot);
            const auto it = std::find_if(list.begin(), list.end(), [&](const iec_queue_data& q) {
                return q.Port == core::IniGlobals.sensor_iec_port[s] && q.Sfi == core::IniGlobals.sensor_iec_sfi[s];
            });
            if (it != list.end()) core::SensorIecQueueIndex[s] = it->QueueIndex;
            if (core::SensorIecQueueIndex[s] < 0) mapped = false;
        }
        if (!mapped) {
            LogLine("Receiver queue SF sensor mapping failure.", true);
            return;
        }
        ConfiguredQueueCount = Receiver.QueueCount();
    } catch (const std::exception& e) {
        win::LogError("TManage450Win::LoadReceiverConfig", e.what());
        Receiver.RemoveAllQueues();
    }
}

}  // namespace korvan::iec450
