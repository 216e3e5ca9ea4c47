/*
 * Shows a small spinner window and runs the rebuild inside a timer tick. The constructor builds
 * the window and loads the existing log; TimerTimer waits until the window is visible, runs
 * RunRebuild on the same thread, stores the exit code and closes. During the run the event loop
 * stands still, so StepSpinner, called back for each copied object, has to paint by itself.
 */
#include "apps/repair/rebuild/HelperWindow.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <numbers>

#include "apps/repair/rebuild/RebuildRun.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::repair {

namespace {
constexpr int kTimerMs = 10;
// At most this many timer steps are waited for the window system to show the window.
constexpr int kMaxExposeWaits = 200;
// Leaves a margin of 6 on each side of the 41 wide spiral, matching its move to (6, 6).
constexpr int kWindowSize = 53;
constexpr int kSpiralSize = 41;
constexpr double kOuterRadius = 15;
constexpr double kSegmentLength = 7;
constexpr double kStartDegrees = 90;
}  // namespace

LedSpiral::LedSpiral(QWidget* parent) : QWidget(parent) { setFixedSize(kSpiralSize, kSpiralSize); }

void LedSpiral::SetPosition(int position) {
    position_ = position % kPositions;
    update();
}

void LedSpiral::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kPositions; ++i) {
        // Segment 0 points straight up and each next one lies 60 degrees further clockwise:
        // segment 1 is at 30 degrees. The sine is negated below because Qt's y axis points down.
        const double angle = (kStartDegrees - i * 360.0 / kPositions) * std::numbers::pi / 180.0;
        const QPointF outer = centre + QPointF(std::cos(angle), -std::sin(angle)) * kOuterRadius;
        const QPointF inner = centre + QPointF(std::cos(angle), -std::sin(angle)) * (kOuterRadius - kSegmentLength);
        painter.setPen(QPen(i == position_ ? QColor(0, 200, 0) : QColor(0, 70, 0), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(inner, outer);
    }
}

HelperWindow::HelperWindow(std::vector<std::string> arguments, std::filesystem::path programFolder)
    : arguments_(std::move(arguments)), programFolder_(std::move(programFolder)), log_(programFolder_, kHelperMark) {
    setObjectName("MainWin");
    setWindowTitle("MainWin");
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kWindowSize, kWindowSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* PanelMain = new QFrame(this);
    PanelMain->setObjectName("PanelMain");
    PanelMain->setFrameShape(QFrame::Panel);
    PanelMain->setFrameShadow(QFrame::Raised);
    layout->addWidget(PanelMain);
    iLedSpiral = new LedSpiral(PanelMain);
    iLedSpiral->setObjectName("iLedSpiral");
    iLedSpiral->move(6, 6);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    // The first added line rewrites the file from memory, so without this the earlier entries
    // would be lost.
    if (std::filesystem::exists(log_.File())) log_.Reload();
    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setInterval(kTimerMs);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

void HelperWindow::TimerTimer() {
    // Stopped first so that no further tick starts the work again, for example while the message
    // box runs its own event loop.
    Timer->stop();
    // The rebuild holds the event loop, so it starts only once the window system shows the
    // window: the spinner is then on screen while it runs.
    if (const QWindow* shown = windowHandle(); shown && !shown->isExposed() && exposeWaits_++ < kMaxExposeWaits) {
        Timer->start();
        return;
    }
    const std::optional<int> folder = ParseRebuildCommand(arguments_);
    if (!folder) {
        hide();
        vcl::ShowMessageBox(kNotAloneText, kHelperCaption, vcl::MB_OK);
        exitCode_ = kRebuildFailed;
    } else {
        // The log throws when it cannot be written, and an exception must not escape into Qt's
        // event handling.
        try {
            exitCode_ = RunRebuild(*folder, programFolder_, log_, *this) ? kRebuildSucceeded : kRebuildFailed;
        } catch (const std::exception& e) {
            win::LogError("RunRebuild", e.what());
            exitCode_ = kRebuildFailed;
        }
    }
    close();
}

void HelperWindow::StepSpinner() {
    iLedSpiral->SetPosition(iLedSpiral->Position() + 1);
    // The update in SetPosition only queues a paint event, which would wait until the rebuild
    // ends; repaint draws at once.
    iLedSpiral->repaint();
}

}  // namespace korvan::repair
