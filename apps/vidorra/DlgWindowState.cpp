// The window's states (hidden, normal, full screen, full screen shrunk for an alert), the
// commands that move between them, the allowed area, and the rectangle saved and reported.
#include <QGuiApplication>
#include <QScreen>

#include "apps/vidorra/CVidorraDlg.h"
#include "apps/vidorra/VidorraLog.h"

namespace korvan::vidorra {
namespace {

std::string Bit(bool b) { return b ? "1" : "0"; }
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
Rect FullScreen() {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return Rect{0, 0, s.width(), s.height()};
}

}  // namespace

// Right and bottom lie one past the last pixel, unlike QRect::right() and bottom(): x 100 and
// width 198 give right 298. Width() and the edge comparisons rely on this.
Rect CVidorraDlg::WindowRect() const {
    const QRect g = geometry();
    return Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

Rect CVidorraDlg::SettingsRect() const {
    const auto& c = *m_config;
    return Rect{c.top_left_x, c.top_left_y, c.top_left_x + c.width, c.top_left_y + c.height};
}

// Returns 0.0 without a signal, which the placement functions take as "no shape to keep". The cast
// is needed because locking changes the mutex inside a const method.
double CVidorraDlg::AspectRatio() const {
    std::lock_guard hold(const_cast<std::mutex&>(m_signalLock));
    return m_signalWidth != 0 && m_signalHeight != 0 ? static_cast<double>(m_signalWidth) / m_signalHeight : 0.0;
}

// Without persist only the window changes. With it, the settings, the file and the communicator
// all follow.
void CVidorraDlg::ApplyWindowRect(const Rect& r, bool persist) {
    setGeometry(ToQRect(r));
    if (!persist) return;
    m_config->top_left_x = r.left;
    m_config->top_left_y = r.top;
    m_config->width = r.Width();
    m_config->height = r.Height();
    m_config->save_config();
    m_communicator->OnWindowSizeChange(r.left, r.top, r.right, r.bottom);
}

// Only the position is stored; the reported rectangle takes its size from the settings.
void CVidorraDlg::MoveWindowTo(int x, int y, bool persist) {
    move(x, y);
    if (!persist) return;
    m_config->top_left_x = x;
    m_config->top_left_y = y;
    m_config->save_config();
    const Rect s = SettingsRect();
    m_communicator->OnWindowSizeChange(s.left, s.top, s.right, s.bottom);
}

Fit CVidorraDlg::FitIntoAllowedArea() const {
    // The namespace is needed because the member of the same name hides the free function. The
    // result is only returned, not applied.
    return vidorra::FitIntoAllowedArea(WindowRect(), m_allowedArea, AspectRatio());
}

void CVidorraDlg::EnterFullscreen() {
    m_fullscreen = true;
    m_alertShrunk = false;
    // Must be taken before setGeometry, or the full-screen rectangle would become the one to
    // return to. The settings are not touched, so they keep the normal rectangle.
    m_normalRect = WindowRect();
    setGeometry(ToQRect(FullScreen()));
    m_communicator->OnFullscreenChange(true);
}

void CVidorraDlg::LeaveFullscreen() {
    m_fullscreen = false;
    m_alertShrunk = false;
    ApplyWindowRect(m_normalRect, true);
    m_communicator->OnFullscreenChange(false);
}

// Capture is started again before the window appears, and clearing m_hidden lets
// on_preview_callback display frames again.
void CVidorraDlg::RestoredWhileHidden(const char* function) {
    m_hidden = false;
    m_alertShrunk = false;
    ResumeCapture(function);
    setGeometry(ToQRect(m_normalRect));
    show();
    m_communicator->OnVisibleChange(true);
}

void CVidorraDlg::OnVisibleCommand(bool show) {
    VidorraLog::Write(Severity::Debug, "CVidorraDlg::OnVisibleCommand", "OnVisibleCommand (" + Bit(show) + ")");
    if (!show) {
        if (!m_hidden) {
            // Full screen is left first, which stores the normal rectangle in the settings that
            // HideToMinimised then reads back.
            if (m_fullscreen) LeaveFullscreen();
            HideToMinimised();
        }
        // Hiding is reported even if the window was already hidden, whereas a show command for a
        // visible window returns without a report.
        m_communicator->OnVisibleChange(false);
        return;
    }
    if (!m_hidden) return;
    RestoredWhileHidden("CVidorraDlg::OnVisibleCommand");
    if (m_fullscreenAllowed && !m_fullscreen && m_config->start_fullscreen) EnterFullscreen();
}

void CVidorraDlg::HideToMinimised() {
    m_normalRect = SettingsRect();
    m_hidden = true;
    m_alertShrunk = false;
    hide();
    ArmStopCountdown();
}

void CVidorraDlg::OnHideWindow() {
    if (!m_hidden) HideToMinimised();
    m_communicator->OnVisibleChange(false);
}

// A hidden window is shown first, whichever way the command goes. Showing it may already have
// entered full screen through start_fullscreen; the check on m_fullscreen prevents a second entry,
// which would overwrite m_normalRect.
void CVidorraDlg::OnFullscreenCommand(bool on) {
    VidorraLog::Write(Severity::Debug, "CVidorraDlg::OnFullscreenCommand", "OnFullscreenCommand (" + Bit(on) + ")");
    if (m_hidden) OnVisibleCommand(true);
    if (on) {
        if (m_fullscreenAllowed && !m_fullscreen) EnterFullscreen();
    } else if (m_fullscreen) {
        LeaveFullscreen();
    }
}

void CVidorraDlg::OnAlarmStateCommand(bool alarm) {
    VidorraLog::Write(Severity::Debug, "CVidorraDlg::OnAlarmStateCommand", "OnAlarmStateCommand (" + Bit(alarm) + ")");
    // The end of an alarm only permits full screen again; it does not bring it back.
    m_fullscreenAllowed = !alarm;
    if (alarm && !m_hidden && m_fullscreen) OnFullscreenCommand(false);
}

void CVidorraDlg::OnAlertOccurred() {
    VidorraLog::Write(Severity::Debug, "CVidorraDlg::OnAlertOccurred", "OnAlertOccurred");
    if (m_hidden || !m_fullscreen) return;
    // m_fullscreen stays true and nothing is saved, so the shrunk window still counts as full
    // screen and a click can enlarge it again.
    m_alertShrunk = true;
    const Fit fit = FitIntoAllowedArea();
    if (fit.changed) setGeometry(ToQRect(fit.rect));
}

void CVidorraDlg::OnAllowedAreaCommand(int left, int top, int right, int bottom) {
    VidorraLog::Write(Severity::Debug, "CVidorraDlg::OnAllowedAreaCommand",
                      "OnAllowedAreaCommand (" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                          std::to_string(right) + ", " + std::to_string(bottom) + ")");
    const Rect old = m_allowedArea;
    const Rect area{left, top, right, bottom};
    m_allowedArea = area;
    // Works from the stored rectangle, since the window itself may be hidden or full screen. A
    // window touching one edge of the old area follows that edge outwards: with the right edge
    // going from 1000 to 1200, a window from 802 to 1000 goes to 1002 to 1200. Inward moves are
    // not handled here.
    Rect r = SettingsRect();
    const int w = r.Width(), h = r.Height();
    // A window that spans the whole old width touches both edges and stays where it is; the same
    // holds for the height below.
    if (!(r.left == old.left && r.right == old.right)) {
        if (r.left == old.left && area.left < old.left) {
            r.left = area.left;
            r.right = area.left + w;
        } else if (r.right == old.right && area.right > old.right) {
            r.right = area.right;
            r.left = area.right - w;
        }
    }
    if (!(r.top == old.top && r.bottom == old.bottom)) {
        if (r.top == old.top && area.top < old.top) {
            r.top = area.top;
            r.bottom = area.top + h;
        } else if (r.bottom == old.bottom && area.bottom > old.bottom) {
            r.bottom = area.bottom;
            r.top = area.bottom - h;
        }
    }
    if (r == m_normalRect) return;
    if (!m_fullscreen && !m_hidden) {
        ApplyWindowRect(r, true);
        return;
    }
    // Only the remembered rectangle and the settings change here; the window takes it up on
    // leaving full screen or being shown.
    m_normalRect = r;
    m_config->top_left_x = r.left;
    m_config->top_left_y = r.top;
    m_config->width = r.Width();
    m_config->height = r.Height();
    m_config->save_config();
}

// Also stores a rectangle that already fits but differs from the settings, as after sizing. No
// state is checked here, so the caller must choose a time when the window has its normal geometry.
void CVidorraDlg::PlacementCheck() {
    const Fit fit = FitIntoAllowedArea();
    if (fit.changed || !(fit.rect == SettingsRect())) ApplyWindowRect(fit.rect, true);
}

}  // namespace korvan::vidorra
