#include "mainwindow/frame/FloatingWindowLayout.h"

#include <QWidget>

#include <algorithm>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Chartlegend.h"
#include "chartmanager/Objinspctor.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/docking/TDockingForm.h"
#include "navtools/marcalc/TMarCalc.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "navtools/secsync/TMSecSyncLogDlg.h"
#include "navtools/aislist/TAisListDlg.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSarDlg.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "tides/windows/TTideWin.h"
#include "objects/windows/TListDlg.h"
#include "objects/windows/TWpDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TArpaDlg.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

namespace {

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

void SetFrameWidth(QWidget& window, int width)
{
    const int frame = window.frameGeometry().width() - window.width();
    if (window.frameGeometry().width() != width) window.resize(std::max(width - frame, 0), window.height());
}

constexpr int kDockingOverlap = 10;   // the bottom windows reach this far under the docking display
constexpr int kDockingInset = 4;      // the unmoved docking display's gap to the left edge

navtools::TDockingForm* DockingDisplay(const QWidget& form) { return form.findChild<navtools::TDockingForm*>(); }

}  // namespace

void PlaceDockingDisplay(const QWidget& form, int left, const QWidget* editBar)
{
    navtools::TDockingForm* docking = DockingDisplay(form);
    if (docking == nullptr) return;
    const QRect at = InForm(form, *docking);
    if (!docking->MovedByOperator) {
        MoveTo(form, *docking, QPoint(left + kDockingInset, at.y()));
        return;
    }
    if (editBar == nullptr) return;
    const QRect bar = InForm(form, *editBar);
    if (bar.x() + bar.width() > at.x() && bar.y() + bar.height() > at.y())
        MoveTo(form, *docking, QPoint(bar.x() + bar.width(), at.y()));
}

int DockingDisplayShift(const QWidget& form)
{
    const navtools::TDockingForm* docking = DockingDisplay(form);
    if (!Showing(docking) || docking->MovedByOperator) return 0;
    return docking->frameGeometry().width() - kDockingOverlap;
}

int PlaceAutopilotPanel(const QWidget& form, int right)
{
    QWidget* panel = ProgramWindow<autopilot::TAPForm>();
    if (!Showing(panel)) return right;
    const QRect at = InForm(form, *panel);
    const int a = right - at.width();
    MoveTo(form, *panel, QPoint(a, at.y()));
    return a;
}

void PlaceBottomWindows(const QWidget& form, int left, int width)
{
    QWidget* inspector = ProgramWindow<chartmanager::TCM93Inspector>();
    QWidget* const docked[] = {inspector, ProgramWindow<objects::TQueryDlg>(), ProgramWindow<objects::TWpDlg>(),
                               ProgramWindow<navtools::TNavtexDlg>()};
    for (QWidget* window : docked) {
        if (window == nullptr) continue;
        MoveTo(form, *window, QPoint(left, InForm(form, *window).y()));
        SetFrameWidth(*window, width);
    }
    const QWidget* alarmWindow = ProgramWindow<alerts::TAlarmDlg>();
    if (inspector != nullptr && alarmWindow != nullptr && (Showing(alarmWindow) || Showing(ProgramWindow<alerts::TAlarmList>())))
        SetFrameWidth(*inspector, width - alarmWindow->frameGeometry().width());
    navtools::TMarCalc* calculator = ProgramWindow<navtools::TMarCalc>();
    if (calculator != nullptr && !calculator->LopPageActive())
        MoveTo(form, *calculator, QPoint(left, InForm(form, *calculator).y()));
}

int PlaceTideWindow(const QWidget& form, int left, int bottomLine)
{
    QWidget* tide = ProgramWindow<tides::windows::TTideWin>();
    if (tide == nullptr) return bottomLine;
    if (!Showing(tide)) {
        MoveTo(form, *tide, QPoint(left, InForm(form, *tide).y()));
        return bottomLine;
    }
    const int top = bottomLine - tide->frameGeometry().height();
    MoveTo(form, *tide, QPoint(left, top));
    return top;
}

int FloatingBottomLine(const FloatingWindowEdges& edges)
{
    const QWidget* query = ProgramWindow<objects::TQueryDlg>();
    const QWidget* inspector = ProgramWindow<chartmanager::TCM93Inspector>();
    const QWidget* alarmWindow = ProgramWindow<alerts::TAlarmDlg>();
    const QWidget* alertList = ProgramWindow<alerts::TAlarmList>();
    const QWidget* waypoints = ProgramWindow<objects::TWpDlg>();
    const bool inspectorDocked = Showing(inspector) && alarmWindow != nullptr && alertList != nullptr &&
                                 alarmWindow->isHidden() && alertList->isHidden();
    const QWidget* docked = Showing(query) ? query : inspectorDocked ? inspector : Showing(waypoints) ? waypoints : nullptr;
    return edges.screenHeight - (docked != nullptr ? docked->frameGeometry().height() : 0);
}

int PlaceFloatingWindows(const QWidget& form, const FloatingWindowEdges& edges, int bottomLine)
{
    QWidget* const topLeft[] = {ProgramWindow<objects::TPositionDlg>(), ProgramWindow<targets::TArpaDlg>(),
                                ProgramWindow<objects::TSarDlg>(), ProgramWindow<objects::TDbObjWindow>(),
                                ProgramWindow<routeexchange::TCRoutesDlg>(), ProgramWindow<objects::TListDlg>()};
    for (QWidget* window : topLeft)
        if (window != nullptr) MoveTo(form, *window, QPoint(edges.left, edges.top));
    // The routing window: its request page like the other dialogs, its display pages at the
    // right side as wide as the inspector windows.
    if (weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg()) {
        if (routing->IsRequestPageActive()) {
            MoveTo(form, *routing, QPoint(edges.left, edges.top));
        } else {
            if (const QWidget* inspector = ProgramWindow<chartmanager::TCM93Inspector>())
                SetFrameWidth(*routing, inspector->frameGeometry().width());
            MoveTo(form, *routing, QPoint(edges.right - InForm(form, *routing).width(), InForm(form, *routing).y()));
        }
    }
    QWidget* const rightAligned[] = {ProgramWindow<chartmanager::TLegend>(), ProgramWindow<targets::TAisDbDlg>(),
                                     ProgramWindow<navtools::brglist::TBrgList>(),
                                     ProgramWindow<navtools::TMSecSyncLogDlg>(), ProgramWindow<navtools::TAisListDlg>(),
                                     ProgramWindow<alerts::TAlarmDlg>(), ProgramWindow<alerts::TAlarmList>(),
                                     ProgramWindow<sensorinputs::TSetupPort>()};
    for (QWidget* window : rightAligned)
        if (window != nullptr) {
            const QRect at = InForm(form, *window);
            MoveTo(form, *window, QPoint(edges.right - at.width(), at.y()));
        }

    // The right bottom stack: the alert list, else the alarm window, on the bottom line.
    QWidget* alertList = ProgramWindow<alerts::TAlarmList>();
    QWidget* alarmWindow = ProgramWindow<alerts::TAlarmDlg>();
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
