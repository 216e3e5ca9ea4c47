#include "apps/scrindel/TMainWin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "apps/scrindel/TConfigWin.h"
#include "apps/scrindel/TLogViewWin.h"
#include "apps/scrindel/TSendThread.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/net/WSocketUdp.h"
#include "platform/vcl/CentreOnScreen.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"

namespace korvan::scrindel {
namespace {

const char* const kCountHint = "Resets at midnight. Double click to reset manually.";

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TMainWin::TMainWin(QWidget* parent) : QWidget(parent) {
    setObjectName("MainWin");
    setWindowTitle(kMainWinCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(484, 127);
    vcl::CentreOnScreen(*this);
    setFont(vcl::FormFont("Haettenschweiler", 20));

    LabelStatus = MakeLabel(this, "LabelStatus", "Status:", QRect(8, 8, 60, 26));
    PanelStatus = new vcl::Panel(this);
    PanelStatus->setObjectName("PanelStatus");
    PanelStatus->setGeometry(72, 6, 404, 30);
    PanelStatus->SetBevelOuter(vcl::Bevel::Lowered);
    PanelStatus->SetAlignment(vcl::TextAlign::Left);
    PanelStatus->SetCaption(" Starting up...");
    ProgressBarTransfer = new QProgressBar(this);
    ProgressBarTransfer->setObjectName("ProgressBarTransfer");
    ProgressBarTransfer->setGeometry(8, 42, 468, 14);
    ProgressBarTransfer->setRange(0, 100);
    ProgressBarTransfer->setTextVisible(false);
    ProgressBarTransfer->hide();
    LabelSent = MakeLabel(this, "LabelSent", "Confirmed", QRect(8, 62, 90, 26));
    LabelSentVal = MakeLabel(this, "LabelSentVal", "0", QRect(100, 62, 70, 26));
    LabelFailed = MakeLabel(this, "LabelFailed", "Unconfirmed", QRect(176, 62, 100, 26));
    LabelFailedVal = MakeLabel(this, "LabelFailedVal", "0", QRect(280, 62, 70, 26));
    for (QLabel* l : {LabelSent, LabelSentVal, LabelFailed, LabelFailedVal}) {
        l->setToolTip(kCountHint);
        l->installEventFilter(this);
    }
    LabelRetransmits = MakeLabel(this, "LabelRetransmits", "Max retrans. reached (95)", QRect(8, 94, 190, 26));
    LabelRetransmits->hide();
    LabelQueries = MakeLabel(this, "LabelQueries", "Max queries reached", QRect(200, 94, 170, 26));
    LabelQueries->hide();
    ButtonHide = new QPushButton("&Hide", this);
    ButtonHide->setObjectName("ButtonHide");
    ButtonHide->setGeometry(396, 88, 80, 32);
    ButtonHide->setDefault(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Timer1Sec = new QTimer(this);
    Timer1Sec->setObjectName("Timer1Sec");
    Timer1Sec->setInterval(1000);
    TimerSend = new QTimer(this);
    TimerSend->setObjectName("TimerSend");
    TimerSend->setTimerType(Qt::PreciseTimer);
    WSocket1 = new net::WSocketUdp(this);
    WSocket1->setObjectName("WSocket1");
    WSocketIn = new net::WSocketUdp(this);
    WSocketIn->setObjectName("WSocketIn");

    LogFileName = win::ProgramPath("Scrindel.log").string();
    LastChartsTime = LocalNow() - 582.0 / 86400.0;
    BindEvents();

    busWindow_ = std::make_unique<win::BusWindow>(
        kMainWinClass, kMainWinCaption, [this](const win::WindowMessage& m) -> win::LRESULT {
            if (m.msg == win::WM_COPYDATA) WMCopyData(m);
            if (m.msg == win::WM_CLOSE) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
            return 0;
        });
}

TMainWin::~TMainWin() {
    StopSendThread();
    WSocket1->OnSessionClosed = nullptr;
    WSocketIn->OnSessionClosed = nullptr;
    if (OutputConnected) WSocket1->Close();
    if (InputOpen) WSocketIn->Close();
    busWindow_.reset();
    g_multicast.reset();
}

void TMainWin::Connect(const MainWinConnections& c) {
    logView_ = &c.logView;
    config_ = &c.config;
    netConfig_ = &c.netConfig;
    screen_ = &c.screen;
    networkSettings_ = &c.networkSettings;
    Timer1Sec->start();
}

void TMainWin::BindEvents() {
    QObject::connect(PopupMenu1->addAction("&Show Log..."), &QAction::triggered, this, [this] { MenuShowLogClick(); });
    QObject::connect(PopupMenu1->addAction("&Configure..."), &QAction::triggered, this, [this] { MenuConfigureClick(); });
    QObject::connect(PopupMenu1->addAction("Configure &Network..."), &QAction::triggered, this,
                     [this] { MenuNetConfigClick(); });
    QObject::connect(PopupMenu1->addAction("&Exit"), &QAction::triggered, this, [this] { MenuExitClick(); });
    const QStringList names{"MenuShowLog", "MenuConfigure", "MenuNetConfig", "MenuExit"};
    for (int i = 0; i < names.size(); ++i) PopupMenu1->actions()[i]->setObjectName(names[i]);
    QObject::connect(ButtonHide, &QPushButton::clicked, this, [this] { ButtonHideClick(); });
    QObject::connect(Timer1Sec, &QTimer::timeout, this, [this] { Timer1SecTimer(); });
    QObject::connect(TimerSend, &QTimer::timeout, this, [this] { TimerSendTimer(); });
    WSocket1->OnSessionConnected = [this](int) { WSocket1SessionConnected(); };
    WSocket1->OnSessionClosed = [this](int) { WSocket1SessionClosed(); };
    WSocket1->OnDataSent = [this](int) { WSocket1DataSent(); };
    WSocket1->OnDataAvailable = [this](int) { WSocket1DataAvailable(); };
    WSocketIn->OnSessionConnected = [this](int) { WSocketInSessionConnected(); };
    WSocketIn->OnSessionClosed = [this](int) { WSocketInSessionClosed(); };
    WSocketIn->OnDataAvailable = [this](int) { WSocketInDataAvailable(); };
    WSocket1->OnBgException = [this](const std::string& e) { WSocket1BgException(e); };
    WSocketIn->OnBgException = [this](const std::string& e) { WSocketInBgException(e); };
}

void TMainWin::WSocket1SessionConnected() {
    OutputConnected = true;
    SetStatus("Idle", false);
    if (g_multicast) UpdateCounters();
}

void TMainWin::WSocket1SessionClosed() {
    OutputConnected = false;
    SetStatus("Disconnected", false);
}

void TMainWin::WSocketInSessionConnected() { InputOpen = true; }
void TMainWin::WSocketInSessionClosed() { InputOpen = false; }

// The socket aborts itself afterwards; `exceptionClass` is the failure's kind, not its message.
void TMainWin::WSocket1BgException(const std::string& exceptionClass) {
    SetStatus("Error MCE-700: " + exceptionClass, true);
}

void TMainWin::WSocketInBgException(const std::string& exceptionClass) {
    SetStatus("Error MCE-703: " + exceptionClass, true);
}

void TMainWin::SetStatus(const std::string& text, bool log) {
    PanelStatus->SetCaption(QString::fromStdString(" " + text));
    PanelStatus->repaint();
    if (log) WriteLogLine(text);
}

void TMainWin::UpdateCounters() {
    LabelSentVal->setText(QString::number(g_multicast->confirmed_count));
    LabelFailedVal->setText(QString::number(g_multicast->unconfirmed_count));
    LabelRetransmits->setText(QString("Max retrans. reached (%1)").arg(g_multicast->max_retransmissions));
    LabelRetransmits->setVisible(g_multicast->max_retransmissions_reached);
    LabelQueries->setVisible(g_multicast->max_queries_reached);
}

void TMainWin::TransmitCountDblClick() {
    if (!g_multicast) return;
    g_multicast->confirmed_count = 0;
    g_multicast->unconfirmed_count = 0;
    LabelSentVal->setText("0");
    LabelFailedVal->setText(QString::number(g_multicast->unconfirmed_count));
}

void TMainWin::MenuShowLogClick() {
    logView_->show();
    logView_->raise();
}

bool TMainWin::AnyDialogVisible() const { return netConfig_->isVisible() || config_->isVisible(); }

void TMainWin::MenuConfigureClick() {
    if (AnyDialogVisible()) return;
    ConfigPending = true;
    if (g_multicast && g_multicast->IsTransferActive())
        SetStatus("Transferring... (Opening configuration when complete)", false);
}

void TMainWin::MenuNetConfigClick() {
    if (AnyDialogVisible()) return;
    NetConfigPending = true;
    if (g_multicast && g_multicast->IsTransferActive())
        SetStatus("Transferring... (Opening network configuration when complete)", false);
}

void TMainWin::ButtonHideClick() { showMinimized(); }

bool TMainWin::AskClose() {
    return vcl::ShowMessageBox("WARNING: Closing the Scrindel will cause the ECDIS to stop providing\nscreenshots to "
                               "the VDR!\n\nAre you sure you want to close Scrindel?",
                               "Scrindel WARNING", vcl::MB_YESNO) == vcl::IDYES;
}

void TMainWin::MenuExitClick() {
    if (AskClose()) {
        CloseConfirmed = true;
        SetStatus("Scrindel closed by operator", true);
        close();
    } else {
        CloseConfirmed = false;
    }
}

bool TMainWin::FormCloseQuery() { return SessionEnding || CloseConfirmed || AskClose(); }

void TMainWin::FormClose() { SetStatus("Scrindel shutting down", true); }

void TMainWin::EndSession() {
    SessionEnding = true;
    close();
}

void TMainWin::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    QApplication::quit();
}

void TMainWin::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

bool TMainWin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        TransmitCountDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMainWin::ShowConfig() {
    config_->show();
    config_->raise();
}

void TMainWin::ShowNetConfig() {
    netConfig_->show();
    netConfig_->raise();
}

}  // namespace korvan::scrindel
