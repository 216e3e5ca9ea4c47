#pragma once
// A form's "centred on the screen": the window moved to the middle of the primary screen's
// available area (its top-left corner kept on the screen when it is larger).

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace korvan::vcl {

inline void CentreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    window.move(area.left() + std::max(0, (area.width() - window.width()) / 2),
                area.top() + std::max(0, (area.height() - window.height()) / 2));
}

}  // namespace korvan::vcl
