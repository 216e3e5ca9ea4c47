#include "mainwindow/FloatingWindowLayout.h"

#include <QApplication>
#include <QWidget>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Chartlegend.h"
#include "chartmanager/Objinspctor.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSarDlg.h"
#include "objects/windows/TWpDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TArpaDlg.h"

namespace korvan::mainwindow {

namespace {

// The program's window of that class, when it exists.
template <class Window>
QWidget* TopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<Window*>(widget) != nullptr) return widget;
    return nullptr;
}

bool Showing(const QWidget* window) { return window != nullptr && window->isVisible(); }

// A window's place and size in the main window's pixels, its frame included.
QRect InForm(const QWidget& form, const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QPoint at = window.isWindow() ? form.mapFromGlobal(frame.topLeft()) : window.parentWidget()->mapTo(&form, frame.topLeft());
    return QRect(at, frame.size());
}

void MoveTo(const QWidget& form, QWidget& window, QPoint at)
{
    const QPoint target = window.isWindow() ? form.mapToGlobal(at) : window.parentWidget()->mapFrom(&form, at);
    if (window.pos() != target) window.move(target);
}

}  // namespace

int FloatingBottomLine(const FloatingWindowEdges& edges)
{
    const QWidget* query = TopLevel<objects::TQueryDlg>();
    const QWidget* inspector = TopLevel<chartmanager::TCM93Inspector>();
    const QWidget* alarmWindow = TopLevel<alerts::TAlarmDlg>();
    const QWidget* alertList = TopLevel<alerts::TAlarmList>();
    const QWidget* waypoints = TopLevel<objects::TWpDlg>();
    const bool inspectorDocked = Showing(inspector) && alarmWindow != nullptr && alertList != nullptr &&
                                 alarmWindow->isHidden() && alertList->isHidden();
    const QWidget* docked = Showing(query) ? query : inspectorDocked ? inspector : Showing(waypoints) ? waypoints : nullptr;
    return edges.screenHeight - (docked != nullptr ? docked->frameGeometry().height() : 0);
}

int PlaceFloatingWindows(const QWidget& form, const FloatingWindowEdges& edges, int bottomLine)
{
    QWidget* const topLeft[] = {TopLevel<objects::TPositionDlg>(), TopLevel<targets::TArpaDlg>(), TopLevel<objects::TSarDlg>(),
                                TopLevel<objects::TDbObjWindow>()};
    for (QWidget* window : topLeft)
        if (window != nullptr) MoveTo(form, *window, QPoint(edges.left, edges.top));
    QWidget* const rightAligned[] = {TopLevel<chartmanager::TLegend>(), TopLevel<targets::TAisDbDlg>(),
                                     TopLevel<alerts::TAlarmDlg>(), TopLevel<alerts::TAlarmList>(),
                                     TopLevel<sensorinputs::TSetupPort>()};
    for (QWidget* window : rightAligned)
        if (window != nullptr) {
            const QRect at = InForm(form, *window);
            MoveTo(form, *window, QPoint(edges.right - at.width(), at.y()));
        }

    // The right bottom stack: the alert list, else the alarm window, on the bottom line.
    QWidget* alertList = TopLevel<alerts::TAlarmList>();
    QWidget* alarmWindow = TopLevel<alerts::TAlarmDlg>();
    QWidget* standing = Showing(alertList) ? alertList : Showing(alarmWindow) ? alarmWindow : nullptr;
    int z = bottomLine;
    if (standing != nullptr) {
        const QRect at = InForm(form, *standing);
        z -= at.height();
        MoveTo(form, *standing, QPoint(at.x(), z));
    }
    // Both shown: the alarm window sits directly on the list.
    if (Showing(alertList) && Showing(alarmWindow)) {
        const QRect at = InForm(form, *alarmWindow);
        MoveTo(form, *alarmWindow, QPoint(at.x(), z - at.height()));
    }
    return z;
}

}  // namespace korvan::mainwindow
