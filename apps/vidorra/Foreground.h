#pragma once
// The foreground window as the video window sees it: its own window is in front while it is
// the active window; the keyboard is handed to the chart program by asking the window manager
// (EWMH _NET_ACTIVE_WINDOW) to activate the chart program's X11 window, found among the
// manager's client windows by the bus window's process and title. Without an X display the
// hand-back is not available and asks for nothing.

#include <QWidget>

#include "apps/vidorra/ClientCommunicator.h"

typedef struct _XDisplay Display;

namespace korvan::vidorra {

class DialogForeground : public application::ForegroundForLink {
public:
    DialogForeground(QWidget& dialog, win::HWND dialogHandle);
    ~DialogForeground() override;
    win::HWND GetForegroundWindow() override;
    void SetForegroundWindow(win::HWND window) override;

private:
    QWidget& dialog_;
    win::HWND handle_;
    Display* display_ = nullptr;
};

}  // namespace korvan::vidorra
