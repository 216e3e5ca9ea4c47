#include "apps/scrindel/QtScreen.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace korvan::scrindel {

namespace {
// The code shown when the window system hands back no picture (E_FAIL).
constexpr unsigned kGrabFailed = 0x80004005u;
}  // namespace

ScreenForSender::Grab QtScreen::GrabPrimaryScreen() {
    Grab grab;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        grab.available = false;
        return grab;
    }
    const QPixmap pixels = screen->grabWindow(0, 0, 0, screen->geometry().width(), screen->geometry().height());
    grab.copied = !pixels.isNull();
    if (!grab.copied) {
        grab.errorCode = kGrabFailed;
        return grab;
    }
    grab.picture = pixels.toImage();
    return grab;
}

}  // namespace korvan::scrindel
