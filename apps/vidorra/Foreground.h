#pragma once
// The foreground window as the video window sees it. A program on this window system can
// leave the keyboard but cannot hand it to another program's window: the hand-back to the
// chart program is not available, and the link's decision to hand back changes nothing.

#include <QWidget>

#include "apps/vidorra/ClientCommunicator.h"

namespace korvan::vidorra {

class DialogForeground : public application::ForegroundForLink {
public:
    DialogForeground(QWidget& dialog, win::HWND dialogHandle) : dialog_(dialog), handle_(dialogHandle) {}
    win::HWND GetForegroundWindow() override { return dialog_.isActiveWindow() ? handle_ : 0; }
    void SetForegroundWindow(win::HWND) override { ++handBacks; }
    int handBacks = 0;  // hand-backs asked for

private:
    QWidget& dialog_;
    win::HWND handle_;
};

}  // namespace korvan::vidorra
