// The hints of the main window's controls.

#include "mainwindow/TForm1.h"

#include <QApplication>
#include <QScreen>
#include <QToolTip>

#include "core/settings/IniGlobals.h"
#include "mainwindow/form/HintHook.h"
#include "mainwindow/form/HintPlacement.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/GuardedApplication.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {
constexpr int kHintPoints = 14;
constexpr int kHintBelowPointer = 20;
int PixelsOfPoints(int points) { return points * 96 / 72; }
}  // namespace

void TForm1::InstallHints()
{
    QToolTip::setFont(vcl::FormFont("Haettenschweiler", PixelsOfPoints(kHintPoints)));
    // The program's hint handler: every window's hints take its font and places.
    new form::HintHook(this, [this](QWidget* control, QPoint at) {
        if (!ApplicationHints) return true;  // no hints anywhere while "Show help hints" is off
        return ShowHint(control, at);
    });
}

bool TForm1::ShowHint(QWidget* control, QPoint globalPos)
{
    const QString hint = control->toolTip();
    if (hint.isEmpty()) return false;
    const int points = core::IniGlobals.coastal_ecdis_mode ? core::IniGlobals.coastal_hint_size : kHintPoints;
    const QFont font = vcl::FormFont("Haettenschweiler", PixelsOfPoints(points));
    QToolTip::setFont(font);
    const QScreen* screen = QGuiApplication::screens().isEmpty() ? nullptr : QGuiApplication::screens().front();
    const int screenRight = screen != nullptr ? screen->geometry().right() + 1 : ScreenW();
    const bool sidePanel = !MainPanel->isHidden();
    const int sideLeft = MainPanel->mapToGlobal(QPoint(0, 0)).x();
    const form::HintPlace place = form::PlaceHint(globalPos + QPoint(0, kHintBelowPointer), sideLeft,
                                                  sidePanel ? MainPanel->width() : 0, screenRight);
    // The application's hint pause; the toolkit's own timing while none is set.
    const int pauseMs = static_cast<int>(vcl::HintHidePause().count());
    QToolTip::showText(place.topLeft, form::WrapHint(hint, QFontMetrics(font), place.maxWidth), control, QRect(),
                       pauseMs > 0 ? pauseMs : -1);
    return true;
}

}  // namespace korvan::mainwindow
