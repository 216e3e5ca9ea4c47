// The route transfer window's form, its creation and destruction, its message map, where it
// stands, and its two status lines with the log behind them.
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <system_error>

#include "core/frame/FrameDecorator.h"
#include "iec450/PcapBinding.h"
#include "platform/net/WSocketUdp.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Bus.h"
#include "platform/win/BusMessages.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/RouteTransferLog.h"

namespace korvan::routeexchange {
namespace {

constexpr int kClientWidth = 966;
constexpr int kClientHeight = 197;
constexpr int kHeartbeatIntervalMs = 30000;
constexpr int kSlowTimerMs = 1000;
constexpr int kReceiveTimerMs = 200;
constexpr int kBufferSize = 1460;

TRTZTransferDlg* g_window = nullptr;
RouteTransferNeeds g_needs;

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

vcl::StringGrid* RouteGrid(QWidget* parent, const char* name) {
    auto* g = new vcl::StringGrid(parent);
    g->setObjectName(name);
    g->SetColCount(4);
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetRowSelect(true);
    g->SetScrollBars(vcl::GridScrollBars::Vertical);
    return g;
}

QTimer* Timer(QObject* parent, const char* name, int intervalMs) {
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(intervalMs);
    if (intervalMs <= 100) t->setTimerType(Qt::PreciseTimer);
    return t;
}

}  // namespace

void ConnectRouteTransfer(const RouteTransferNeeds& needs) { g_needs = needs; }
const RouteTransferNeeds& RouteTransferConnections() { return g_needs; }
TRTZTransferDlg* RTZTransferDlg() { return g_window; }

TRTZTransferDlg::TRTZTransferDlg(QWidget* parent) : QDialog(parent), SentenceBuffer(kBufferSize + 1), DatagramBuffer(kBufferSize) {
    setObjectName("RTZTransferDlg");
    setWindowTitle(" RTZ Route Transfers");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(kClientWidth, kClientHeight);
    BuildForm();
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});

    // The sender draws its source ports and the block id start from a generator seeded with
    // the time when it is made.
    std::error_code ec;
    std::filesystem::create_directories(win::ProgramPath("Log"), ec);
    LogFileName = win::ProgramPath("Log/rtz_transfer.log");

    busWindow_ = std::make_unique<win::BusWindow>("TRTZTransferDlg", " RTZ Route Transfers",
                                                  [this](const win::WindowMessage& m) -> win::LRESULT {
                                                      Dispatch(m.msg);
                                                      return 0;
                                                  },
                                                  false);
    CaptureLibraryLoaded = iec450::LoadPcapLibrary();
    if (CaptureLibraryLoaded)
        CaptureThread = std::make_unique<iec450::TPCapReceiveThread>(
            busWindow_->Handle(), 1, [this](const iec450::CaptureReport& r) { CaptureReport(r); });

    TransferFolder = win::ProgramPath("Data/RTZ_Transfer_Temp");
    std::filesystem::create_directories(TransferFolder, ec);

    TimerHBT->setInterval(kHeartbeatIntervalMs);
    PageControlMain->setTabVisible(PageControlMain->indexOf(TabSheetSim), false);
    PageControlMain->setCurrentWidget(TabSheetRecv);
    FillRouteGrid(*sgRecv, ReceivedRoutes, recvRows_);
    FillRouteGrid(*sgSent, SentRoutes, sentRows_);
    g_window = this;
}

TRTZTransferDlg::~TRTZTransferDlg() {
    if (g_window == this) g_window = nullptr;
    TimerSendBin1Sec->stop();
    TimerSendBin->stop();
    TimerRecvBin1Sec->stop();
    TimerHBT->stop();
    if (WSocketBinOut->State() != net::SocketState::wsClosed) WSocketBinOut->Close();
    if (WSocketNmeaOut->State() != net::SocketState::wsClosed) WSocketNmeaOut->Close();
    CaptureThread.reset();  // stops and joins the capture thread
    g_rtz_receiver.reset();
    g_rtz_sender.reset();
    if (CaptureLibraryLoaded) iec450::UnloadPcapLibrary();
    for (const RouteTransferRoute& entry : SendQueue) entry.DeleteFile();
    SendQueue.clear();
    ClearList(SentRoutes);
    ClearList(ReceivedRoutes);
    RouteTransferLinkUp = false;
}

void TRTZTransferDlg::BuildForm() {
    PageControlMain = vcl::FillingPageControl(this);
    auto page = [this](const char* name, const char* caption) { return vcl::AddPage(PageControlMain, name, caption); };
    TabSheetRecv = page("TabSheetRecv", "Received from other ECDIS");
    TabSheetSend = page("TabSheetSend", "Sent to other ECDIS");
    TabSheetStatus = page("TabSheetStatus", "Status and error counts");
    TabSheetLog = page("TabSheetLog", "Log");
    TabSheetSim = page("TabSheetSim", "Simulator overrides");

    // A route grid with its buttons in a column at the right.
    auto gridPage = [](QWidget* sheet, vcl::StringGrid* grid, std::initializer_list<QWidget*> controls) {
        auto* row = new QHBoxLayout(sheet);
        row->setContentsMargins(4, 4, 4, 4);
        row->addWidget(grid, 1);
        auto* column = new QVBoxLayout;
        for (QWidget* c : controls) column->addWidget(c);
        column->addStretch(1);
        row->addLayout(column);
    };
    sgRecv = RouteGrid(TabSheetRecv, "sgRecv");
    ButtonRecvSave = Button(TabSheetRecv, "ButtonRecvSave", "Import");
    ButtonRecvSave->setEnabled(false);
    cbRecvActivate = CheckBox(TabSheetRecv, "cbRecvActivate", "Activate");
    ButtonRecvClear = Button(TabSheetRecv, "ButtonRecvClear", "Clear");
    gridPage(TabSheetRecv, sgRecv, {ButtonRecvSave, cbRecvActivate, ButtonRecvClear});
    sgSent = RouteGrid(TabSheetSend, "sgSent");
    ButtonReSend = Button(TabSheetSend, "ButtonReSend", "Resend");
    ButtonReSend->setEnabled(false);
    ButtonSendClear = Button(TabSheetSend, "ButtonSendClear", "Clear");
    gridPage(TabSheetSend, sgSent, {ButtonReSend, ButtonSendClear});

    auto* status = new QGridLayout(TabSheetStatus);
    status->setContentsMargins(8, 6, 8, 6);
    status->setVerticalSpacing(2);
    auto caption = [this](const char* text) {
        auto* l = new QLabel(text, TabSheetStatus);
        return l;
    };
    lbSendStatus = new QLabel("Starting up...", TabSheetStatus);
    lbSendStatus->setObjectName("lbSendStatus");
    lbRecvStatus = new QLabel("Starting up...", TabSheetStatus);
    lbRecvStatus->setObjectName("lbRecvStatus");
    status->addWidget(caption("Sender status:"), 0, 0);
    status->addWidget(lbSendStatus, 0, 1, 1, 5);
    status->addWidget(caption("Receiver status:"), 1, 0);
    status->addWidget(lbRecvStatus, 1, 1, 1, 5);
    struct Counter {
        QLabel** label;
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Counter counters[] = {
        {&lbUdpLost, "lbUdpLost", "UDP packets lost", "UDP packets not processed due to full buffer"},
        {&lbUdpChecksumErrors, "lbUdpChecksumErrors", "UDP checksum errors", "UDP packets with wrong or missing checksum"},
        {&lbUdpHeaderErrors, "lbUdpHeaderErrors", "UDP header errors", "UDP packets without the UdPbC header"},
        {&lbUdpImageBlockErrors, "lbUdpImageBlockErrors", "UDP image block errors", nullptr},
        {&lbTagChecksumErrors, "lbTagChecksumErrors", "Tag checksum errors", "Lines with wrong or missing tag block checksums"},
        {&lbTagSyntaxErrors, "lbTagSyntaxErrors", "Tag syntax errors",
         "Issues with tag block length, illegal characters, delimiters, illegal field values"},
        {&lbTagFramingErrors, "lbTagFramingErrors", "Tag framing errors", "Incorrect start or termination of TAG block"},
        {&lbTagBlockFormattingErrors, "lbTagBlockFormattingErrors", "Tag block formatting erros",
         "Tag blocks not conforming to NMEA 0183"},
        {&lbTagContentErrors, "lbTagContentErrors", "Tag content errors",
         "Missing mandatory tags, missing g tag for MSM sentences"},
        {&lbNmeaChecksumErrors, "lbNmeaChecksumErrors", "NMEA checksum errors", "Lines with wrong or missing NMEA checksums"},
        {&lbNmeaSyntaxErrors, "lbNmeaSyntaxErrors", "NMEA syntax errors", "Lines with incorrect NMEA sentence format"},
        {&lbLinesDropped, "lbLinesDropped", "Lines dropped", "Lines not forwarded due to a full output buffer"},
    };
    int at = 0;
    for (const Counter& c : counters) {
        QLabel* title = caption(c.caption);
        auto* value = new QLabel("0", TabSheetStatus);
        value->setObjectName(c.name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(60);
        if (c.hint != nullptr) {
            title->setToolTip(c.hint);
            value->setToolTip(c.hint);
        }
        *c.label = value;
        const int row = 2 + at % 4;
        const int column = at / 4 * 2;
        status->addWidget(title, row, column);
        status->addWidget(value, row, column + 1);
        ++at;
    }
    ButtonReset = Button(TabSheetStatus, "ButtonReset", "Reset Counts");
    status->addWidget(ButtonReset, 6, 5, Qt::AlignRight);
    status->setColumnStretch(6, 1);

    MemoLog = new QPlainTextEdit(TabSheetLog);
    MemoLog->setObjectName("MemoLog");
    MemoLog->setReadOnly(true);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* log = new QVBoxLayout(TabSheetLog);
    log->setContentsMargins(4, 4, 4, 4);
    log->addWidget(MemoLog);

    auto* sim = new QGridLayout(TabSheetSim);
    auto* skip = new QLabel("Skip sending packets", TabSheetSim);
    cbSkipPacket1 = CheckBox(TabSheetSim, "cbSkipPacket1", "first packet");
    cbSkipPacket2 = CheckBox(TabSheetSim, "cbSkipPacket2", "second packet");
    cbSkipPacketLast = CheckBox(TabSheetSim, "cbSkipPacketLast", "last packet");
    cbSendRTZP = CheckBox(TabSheetSim, "cbSendRTZP", "Send in RTZP format");
    cbSkipAutoRRT = CheckBox(TabSheetSim, "cbSkipAutoRRT", "Suppress automatic RRT transmission");
    cbSkipHBT = CheckBox(TabSheetSim, "cbSkipHBT", "Suppress HBT transmission");
    sim->addWidget(skip, 0, 0);
    sim->addWidget(cbSkipPacket1, 1, 0);
    sim->addWidget(cbSkipPacket2, 2, 0);
    sim->addWidget(cbSkipPacketLast, 3, 0);
    sim->addWidget(cbSendRTZP, 0, 1);
    sim->addWidget(cbSkipAutoRRT, 1, 1);
    sim->addWidget(cbSkipHBT, 2, 1);
    sim->setColumnStretch(2, 1);
    sim->setRowStretch(4, 1);

    TimerSendBin1Sec = Timer(this, "TimerSendBin1Sec", kSlowTimerMs);
    TimerSendBin = Timer(this, "TimerSendBin", kSlowTimerMs);
    TimerRecvBin1Sec = Timer(this, "TimerRecvBin1Sec", kReceiveTimerMs);
    TimerHBT = Timer(this, "TimerHBT", kHeartbeatIntervalMs);
    WSocketBinOut = new net::WSocketUdp(this);
    WSocketBinOut->setObjectName("WSocketBinOut");
    WSocketNmeaOut = new net::WSocketUdp(this);
    WSocketNmeaOut->setObjectName("WSocketNmeaOut");
}

void TRTZTransferDlg::BindEvents() {
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int) { RefreshActiveTab(); });
    connect(sgRecv, &QTableWidget::itemSelectionChanged, this, [this] { sgRecvClick(); });
    connect(sgSent, &QTableWidget::itemSelectionChanged, this, [this] { sgSentClick(); });
    connect(ButtonRecvSave, &QPushButton::clicked, this, [this] { ButtonRecvSaveClick(); });
    connect(ButtonRecvClear, &QPushButton::clicked, this, [this] { ButtonRecvClearClick(); });
    connect(ButtonReSend, &QPushButton::clicked, this, [this] { ButtonReSendClick(); });
    connect(ButtonSendClear, &QPushButton::clicked, this, [this] { ButtonSendClearClick(); });
    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    connect(cbSendRTZP, &QCheckBox::clicked, this, [this] { cbSendRTZPClick(); });
    connect(cbSkipAutoRRT, &QCheckBox::clicked, this, [this] { cbSkipAutoRRTClick(); });
    connect(cbSkipHBT, &QCheckBox::clicked, this, [this] { cbSkipHBTClick(); });
    connect(TimerSendBin1Sec, &QTimer::timeout, this, [this] { TimerSendBin1SecTimer(); });
    connect(TimerSendBin, &QTimer::timeout, this, [this] { TimerSendBinTimer(); });
    connect(TimerRecvBin1Sec, &QTimer::timeout, this, [this] { TimerRecvBin1SecTimer(); });
    connect(TimerHBT, &QTimer::timeout, this, [this] { TimerHBTTimer(); });
    WSocketBinOut->OnSessionConnected = [this](int) { WSocketBinOutSessionConnected(); };
    WSocketBinOut->OnSessionClosed = [this](int) { WSocketBinOutSessionClosed(); };
    WSocketBinOut->OnDataAvailable = [this](int) { WSocketBinOutDataAvailable(); };
    WSocketBinOut->OnDataSent = [this](int) { WSocketBinOutDataSent(); };
    WSocketBinOut->OnBgException = [this](const std::string& c) { WSocketBinOutBgException(c); };
    WSocketNmeaOut->OnSessionConnected = [this](int) { WSocketNmeaOutSessionConnected(); };
    WSocketNmeaOut->OnSessionClosed = [this](int) { WSocketNmeaOutSessionClosed(); };
    WSocketNmeaOut->OnDataAvailable = [this](int) { WSocketNmeaOutDataAvailable(); };
    WSocketNmeaOut->OnDataSent = [this](int) { WSocketNmeaOutDataSent(); };
    WSocketNmeaOut->OnBgException = [this](const std::string& c) { WSocketNmeaOutBgException(c); };
}

win::HWND TRTZTransferDlg::Handle() const { return busWindow_ ? busWindow_->Handle() : 0; }

void TRTZTransferDlg::Dispatch(uint32_t msg) {
    switch (msg) {
    case win::WM_450_FRAMES_RECEIVED: OnFramesReceived(); break;
    case win::WM_450_INPUT_IDLE: OnCaptureIdle(); break;
    case win::WM_450_INPUT_CONNECTED: OnInputConnected(); break;
    case win::WM_450_INPUT_DISCONNECTED: OnInputDisconnected(); break;
    case win::WM_450_LOGGING_STARTED: OnLoggingStarted(); break;
    case win::WM_RTZ_FILE_RECEIVED: ProcessReceivedFiles(); break;
    default: break;
    }
}

void TRTZTransferDlg::StartTimers() {
    for (QTimer* timer : {TimerSendBin1Sec, TimerRecvBin1Sec, TimerHBT})
        if (!timer->isActive()) timer->start();
}

void TRTZTransferDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TRTZTransferDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    FormHide();
}

void TRTZTransferDlg::FormShow() {
    PlaceOnMainWindow();
    RefreshActiveTab();
}

void TRTZTransferDlg::FormHide() {
    if (g_needs.window != nullptr) g_needs.window->ReleaseRouteTransferButton();
}

void TRTZTransferDlg::PlaceOnMainWindow() {
    if (g_needs.window == nullptr) return;
    const MainWindowPlacement main = g_needs.window->Placement();
    // The window's frame, not only its client area, ends on the main window's bottom edge.
    const QSize outer = frameGeometry().size();
    int left = 0;
    if (main.secondToolBarShown) {
        left = main.secondToolBarWidth;
        if (left + outer.width() > main.mainPanelLeft) left = std::max(0, main.mainPanelLeft - outer.width());
    }
    move(left, main.height - outer.height());
}

void TRTZTransferDlg::SetSendStatus(const std::string& text, bool toLog) { SetStatus(lbSendStatus, text, toLog); }
void TRTZTransferDlg::SetRecvStatus(const std::string& text, bool toLog) { SetStatus(lbRecvStatus, text, toLog); }

void TRTZTransferDlg::SetStatus(QLabel* label, const std::string& text, bool toLog) {
    label->setText(QString::fromStdString(text));
    if (isVisible() && PageControlMain->currentWidget() == TabSheetStatus) label->repaint();
    if (!toLog) return;
    try {
        const std::string line = RouteTransferLogLine(text, std::time(nullptr));
        if (!AppendRouteTransferLog(LogFileName, line)) return;  // the status line still shows it
        if (isVisible() && PageControlMain->currentWidget() == TabSheetLog) {
            MemoLog->appendPlainText(QString::fromStdString(line));
            MemoLog->verticalScrollBar()->setValue(MemoLog->verticalScrollBar()->maximum());
        }
    } catch (const std::exception& e) {
        SetStatus(label, "Error MCE-500: " + win::ExceptionText(e), false);
    }
}

void TRTZTransferDlg::CloseSocket(net::WSocketUdp* socket, bool& open, bool flipInterface) {
    socket->Close();
    open = false;
    if (flipInterface) UseBackupInterface = !UseBackupInterface;
}

std::string TRTZTransferDlg::InterfaceAddress(const std::string& primary, const std::string& backup) const {
    return UseBackupInterface && !backup.empty() ? backup : primary;
}

void TRTZTransferDlg::CaptureReport(const iec450::CaptureReport& report) {
    if (!report.ErrorText.empty()) SetRecvStatus(report.ErrorText, report.ErrorToLog);
    if (report.ErrorIsFailure) ++InputOpenAttempts;
}

}  // namespace korvan::routeexchange
