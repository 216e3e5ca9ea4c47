/*
 * Carries out the window system's side of the navigation program link. The click filter turns each
 * Qt mouse button event into a message number and a screen point and asks the link whether to stop
 * it, while the desktop class tells the link whether the cursor is over a control that keeps its
 * clicks. RefreshTimeZeroButtons then brings the two view buttons back in line with the link's
 * state.
 */
#include "mainwindow/messages/TimeZeroOfWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>

#include "mainwindow/TForm1.h"
#include "platform/vcl/ProgramWindowFront.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

bool CursorOverAny(const TForm1& form, const std::vector<const char*>& names, QPoint cursor)
{
    for (const char* name : names) {
        // A name without a widget is passed over, and so is a control that is not on screen; the
        // cursor is mapped into the control's own coordinates because rect() starts at 0,0.
        const auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
        if (control != nullptr && control->isVisible() && control->rect().contains(control->mapFromGlobal(cursor)))
            return true;
    }
    return false;
}

// The window message number of a mouse button event (513..521), 0 for any other event.
int MouseButtonMessage(const QEvent& event)
{
    const QEvent::Type type = event.type();
    const int step = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1
                     : type == QEvent::MouseButtonDblClick                                    ? 2
                                                                                              : -1;
    // The cast below holds only for mouse events, so every other type has to leave here.
    if (step < 0) return 0;
    switch (static_cast<const QMouseEvent&>(event).button()) {
    case Qt::LeftButton: return reports::navprogram::kFirstMouseButtonMessage + step;
    // Each button owns three consecutive numbers for press, release and double click: with the
    // first at 513, a right release is 513 + 3 + 1 = 517.
    case Qt::RightButton: return reports::navprogram::kFirstMouseButtonMessage + 3 + step;
    case Qt::MiddleButton: return reports::navprogram::kFirstMouseButtonMessage + 6 + step;
    default: return 0;
    }
}

}  // namespace

void TimeZeroDesktopOfWindow::ForceForeground(win::HWND window)
{
    // The handle carries the owning process id above its low eight bits.
    if (!vcl::ActivateProgramWindow(pid_t(window >> 8)))
        win::Trace("TZManager::ForceForeground", "no window of the navigation program on an X display to bring up");
}

bool TimeZeroDesktopOfWindow::IsCursorOverPassThrough(int screenX, int screenY) const
{
    const QPoint at(screenX, screenY);
    return CursorOverAny(form_, kTimeZeroPassThroughControls, at) && !CursorOverAny(form_, kTimeZeroExceptedControls, at);
}

TimeZeroClickFilter::TimeZeroClickFilter(reports::navprogram::TZManager& link) : link_(link)
{
    // A filter on the application object sees an event before its target does, so the application
    // must exist before this object is made.
    QApplication::instance()->installEventFilter(this);
}

bool TimeZeroClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Each event once, at the widget it is for (not again as it goes up to the parents).
    if (!link_.FrontMode() || !watched->isWidgetType()) return false;
    const int message = MouseButtonMessage(*event);
    if (message == 0) return false;
    // Where the click is (the cursor's place when the event was made).
    const QPoint at = static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
    return link_.FilterAppMessage(message, at.x(), at.y());
}

void RefreshTimeZeroButtons(TForm1& form, const reports::navprogram::TZManager& link)
{
    if (form.btnTzRadar == nullptr || form.btnTzChart == nullptr) return;
    form.btnTzRadar->setEnabled(link.Found());
    // setChecked emits no clicked signal, so btnTzClick does not run and the main window is not
    // pulled to the front.
    if (form.btnTzRadar->isChecked() && !link.FrontMode()) form.btnTzChart->setChecked(true);
}

}  // namespace korvan::mainwindow
