#pragma once
// The video window: a borderless window over the chart display whose whole area is the video
// surface the capture card draws into. Hidden, it is not shown at all (a window manager of
// this system need not iconify a window), which is what a minimised window was on screen. It follows the chart program's window messages (show,
// hide, full screen, allowed area, source, brightness, alarm, alert), keeps itself inside the
// area the chart program allows with the picture's shape, and is handled with the mouse alone.

#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "apps/vidorra/ClientCommunicator.h"
#include "apps/vidorra/ConfigManager.h"
#include "apps/vidorra/Placement.h"
#include "outside/qcap/Qcap.h"
#include "platform/win/Bus.h"

class QMenu;
class QTimer;

namespace korvan::vidorra {

class CVidorraLogDlg;

// The surface the card draws into: black without a signal, else the card's last frame.
class VideoSurface : public QWidget {
public:
    explicit VideoSurface(QWidget* parent);
    std::function<bool()> noSignal;  // set by the dialog
    QImage LastFrame() const { return frame_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QImage frame_;
};

// Context menu commands.
inline constexpr int ID_SHOW_LOG = 32772;
inline constexpr int ID_CLOSE_MENU = 32775;
inline constexpr int ID_SOURCE_INFO = 32776;
inline constexpr int ID_HIDE_WINDOW = 32777;

class CVidorraDlg : public QWidget {
public:
    CVidorraDlg();
    ~CVidorraDlg() override;

    // Start of the dialog: settings, log level, link, minimised, timer, capture card.
    void OnInitDialog(application::ForegroundForLink& foreground);
    win::HWND Handle() const;

    // One-second tick.
    void OnTimer();
    // The chart program's messages.
    win::LRESULT OnMessage(const win::WindowMessage& m);

    void OnVisibleCommand(bool show);
    void OnFullscreenCommand(bool on);
    void OnAllowedAreaCommand(int left, int top, int right, int bottom);
    void OnAlarmStateCommand(bool alarm);
    void OnAlertOccurred();
    void OnSourceCommand(bool hdmi);
    void OnBrightnessCommand(int percent);
    void OnHideWindow();
    void OnShowLog();

    // Capture card.
    bool ConnectGrabber();
    void SourceToggle();

    // Placement.
    Rect WindowRect() const;
    Rect SettingsRect() const;
    void ApplyWindowRect(const Rect& r, bool persist);
    void MoveWindowTo(int x, int y, bool persist);
    Fit FitIntoAllowedArea() const;
    void EnterFullscreen();
    void LeaveFullscreen();
    double AspectRatio() const;

    // Mouse, in client coordinates.
    void OnLButtonDown(QPoint client);
    void OnMouseMove(QPoint client);
    void OnLButtonUp(QPoint client);
    void OnRButtonUp(QPoint client);
    // The context menu as it would open now (first line filled in).
    std::unique_ptr<QMenu> BuildContextMenu();

    CVidorraLogDlg* m_logDlg = nullptr;
    qcap::PVOID m_device = nullptr;
    std::mutex m_signalLock;  // the format members below, written by the card's threads
    std::uint32_t m_signalWidth = 0;
    std::uint32_t m_signalHeight = 0;
    std::uint32_t m_signalInterlaced = 0;
    double m_signalFrameRate = 0;
    std::uint32_t m_audioChannels = 0;
    std::uint32_t m_audioBitsPerSample = 0;
    std::uint32_t m_audioSampleRate = 0;
    bool m_noSignal = true;
    std::string m_signalText;
    std::atomic<bool> m_hidden{false};
    bool m_captureStopped = true;
    int m_stopCountdown = -1;
    bool m_grabberConnected = false;
    Rect m_videoRect{0, 0, 100, 100};
    bool m_sourceIsHdmi = false;
    bool m_sizeMoveActive = false;
    bool m_alertShrunk = false;
    bool m_mouseDown = false;
    QPoint m_dragStart{-1, -1};
    Rect m_dragStartRect{0, 0, 100, 100};
    int m_clickTolerance = 5;
    Rect m_allowedArea;
    bool m_fullscreen = false;
    bool m_fullscreenAllowed = true;
    Rect m_normalRect;
    std::shared_ptr<application::ConfigManager> m_config;
    std::shared_ptr<application::ClientCommunicator> m_communicator;
    VideoSurface* m_video;
    QTimer* m_timer;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void RestoredWhileHidden(const char* function);
    void ResumeCapture(const char* function);
    void ArmStopCountdown();
    void StopCountdownTick();
    void PlacementCheck();
    void HideToMinimised();
    void SelectInput(qcap::ULONG input, const char* failureText, const char* function);
    void SwitchInput(bool hdmi, const char* function);
    void OnDestroy();
    Border m_sizingEdge = Border::None;  // the border being dragged, if any
    std::unique_ptr<win::BusWindow> busWindow_;
};

// The one dialog, for the capture card's callbacks; null before start and after the end.
CVidorraDlg* TheDialog();

}  // namespace korvan::vidorra
