#include "apps/chartloader/Unitbg.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace korvan::chartloader {

// It never takes the focus: a focused undecorated window that covers the screen is raised above
// every other window by window managers (the splash and the boxes of the start-up among them).
TBgWin::TBgWin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnBottomHint)
{
    setObjectName("BgWin");
    setWindowTitle("Sorna S-63 Chart Loader");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    setPalette(colours);
    setAutoFillBackground(true);
    setEnabled(false);
    // The virtual desktop: the union of every screen.
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
    setGeometry(desktop);
}

void TBgWin::FormActivate()
{
    if (focusWindow_) {
        focusWindow_->activateWindow();
        focusWindow_->setFocus();
    }
}

bool TBgWin::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

}  // namespace korvan::chartloader
