#include "apps/vidorra/CVidorraDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "apps/vidorra/CVidorraLogDlg.h"
#include "apps/vidorra/VidorraLog.h"

namespace korvan::vidorra {
namespace {

std::atomic<CVidorraDlg*> g_dialog{nullptr};
// The dialog template's 320 x 201 dialog units at the dialog font's base units.
constexpr int kTemplateWidth = 480;
constexpr int kTemplateHeight = 327;


}  // namespace

CVidorraDlg* TheDialog() { return g_dialog.load(); }

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {
    setObjectName("m_video");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool VideoSurface::event(QEvent* e) {
    if (e->type() == qcap::QcapFrameEvent::EventType()) {
        frame_ = static_cast<qcap::QcapFrameEvent*>(e)->Frame();
        update();
        return true;
    }
    return QWidget::event(e);
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if ((noSignal && noSignal()) || frame_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(rect(), frame_);
}

CVidorraDlg::CVidorraDlg() : QWidget(nullptr) {
    setObjectName("CVidorraDlg");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(kTemplateWidth, kTemplateHeight);
    m_video = new VideoSurface(this);
    m_video->setGeometry(rect());
    m_video->noSignal = [this] {
        std::lock_guard hold(m_signalLock);
        return m_noSignal;
    };
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    busWindow_ = std::make_unique<win::BusWindow>("#32770", "", [this](const win::WindowMessage& m) { return OnMessage(m); });
}

CVidorraDlg::~CVidorraDlg() {
    OnDestroy();
    VidorraLog::SetView(nullptr);
    delete m_logDlg;
    g_dialog = nullptr;
}

win::HWND CVidorraDlg::Handle() const { return busWindow_->Handle(); }

void CVidorraDlg::OnInitDialog(application::ForegroundForLink& foreground) {
    setWindowIcon(QIcon::fromTheme("camera-video"));
    VidorraLog::SetView([this](const std::string& line) {
        QMetaObject::invokeMethod(this, [this, line] {
            if (m_logDlg != nullptr && m_logDlg->isVisible()) m_logDlg->Append(line);
        }, Qt::QueuedConnection);
    });
    m_config = std::make_shared<application::ConfigManager>();
    m_config->load_config();
    VidorraLog::SetMaxSeverity(m_config->full_logging ? Severity::Debug : Severity::Info);
    setCursor(Qt::PointingHandCursor);
    m_communicator = std::make_shared<application::ClientCommunicator>(Handle(), foreground);
    m_hidden = true;  // not shown until the chart program asks
    m_videoRect = Rect{0, 0, 100, 100};
    m_mouseDown = false;
    m_dragStart = QPoint(-1, -1);
    m_dragStartRect = Rect{0, 0, 100, 100};
    m_clickTolerance = 5;
    m_fullscreen = false;
    m_fullscreenAllowed = true;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    m_allowedArea = Rect{0, 0, available.width(), available.height()};
    m_timer->start();
    g_dialog = this;
    m_grabberConnected = ConnectGrabber();
    if (!m_grabberConnected) {
        std::lock_guard hold(m_signalLock);
        m_signalWidth = 1920;
        m_signalHeight = 1080;
    }
    m_normalRect = SettingsRect();
}

void CVidorraDlg::OnTimer() {
    m_communicator->OnSecondTimer();
    StopCountdownTick();
    if (!m_fullscreen && !m_hidden && !m_mouseDown && !m_sizeMoveActive) PlacementCheck();
}

win::LRESULT CVidorraDlg::OnMessage(const win::WindowMessage& m) {
    if (!m_communicator) return 0;
    const auto w = static_cast<std::int32_t>(m.wParam);
    const auto l = static_cast<std::int32_t>(m.lParam);
    switch (m.msg) {
        case win::WM_PIP_KEEP_ALIVE: m_communicator->m_keepAliveCount = m_communicator->m_keepAliveTicks; break;
        case win::WM_PIP_VISIBLE: OnVisibleCommand(m.wParam == 1); break;
        case win::WM_PIP_FULLSCREEN: OnFullscreenCommand(m.wParam == 1); break;
        case win::WM_PIP_ALLOWED_AREA_TOP_LEFT:
            m_communicator->m_pendingAreaLeft = w;
            m_communicator->m_pendingAreaTop = l;
            break;
        case win::WM_PIP_ALLOWED_AREA_BOTTOM_RIGHT:
            OnAllowedAreaCommand(m_communicator->m_pendingAreaLeft, m_communicator->m_pendingAreaTop, w, l);
            break;
        case win::WM_PIP_SOURCE: OnSourceCommand(m.wParam == 1); break;
        case win::WM_PIP_ALARM_STATE: OnAlarmStateCommand(m.wParam == 1); break;
        case win::WM_PIP_BRIGHTNESS: OnBrightnessCommand(w); break;
        case win::WM_PIP_ALERT_OCCURRED: OnAlertOccurred(); break;
        default: break;
    }
    return 0;
}

void CVidorraDlg::resizeEvent(QResizeEvent*) {
    if (isMinimized()) return;
    m_videoRect = Rect{0, 0, m_video->width(), m_video->height()};
    if (m_video->size() != size()) m_video->setGeometry(0, 0, width(), height());
}

void CVidorraDlg::keyPressEvent(QKeyEvent* e) {
    // The dialog's OK and Cancel keys end the program.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(e);
}

void CVidorraDlg::closeEvent(QCloseEvent* e) {
    e->accept();
    QCoreApplication::quit();
}

void CVidorraDlg::OnShowLog() {
    if (m_logDlg != nullptr) {
        m_logDlg->raise();
        m_logDlg->activateWindow();
        return;
    }
    m_logDlg = new CVidorraLogDlg(*this);
    m_logDlg->show();
}

}  // namespace korvan::vidorra
