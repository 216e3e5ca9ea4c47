#pragma once
// The chart loader's background: a borderless, disabled window in the desktop's colour over
// the whole virtual desktop (every screen) for the program's whole run. Whenever it becomes
// the active window it hands the focus on to the chart loading window.

#include <QPointer>
#include <QWidget>

namespace korvan::chartloader {

class TBgWin final : public QWidget {
public:
    explicit TBgWin(QWidget* parent = nullptr);
    // The window that takes the focus when the background is activated (none: it keeps it).
    void SetFocusWindow(QWidget* window) { focusWindow_ = window; }
    void FormActivate();

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> focusWindow_;
};

}  // namespace korvan::chartloader
