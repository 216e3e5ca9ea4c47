/*
 * Computes where the main window's satellite windows stand and moves them there. Nothing is
 * remembered between calls: windows are looked up and measured anew, a frame is read through
 * InForm in main window pixels, and the result is written through MoveTo, which converts back.
 * Functions that take up room return the edge or line that is left, so that a caller can hand it
 * on to the next one. Many windows are moved even while hidden, which puts them in place before
 * they show.
 */
#include "mainwindow/frame/FloatingWindowLayout.h"

#include <QWidget>

#include <QToolButton>

#include <algorithm>
#include <optional>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "chartmanager/Chartlegend.h"
#include "chartmanager/Objinspctor.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/loop/FloatingWindows.h"
#include "navtools/layers/TPiracyInfo.h"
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
#include "replay/window/TReplayDlg.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "routefiles/dialogs/Dlgmrloptions.h"
#include "routefiles/dialogs/Dlgmrlwpalts.h"
#include "targets/radar/window/TRadarDlg.h"
#include "tides/windows/TTideWin.h"
#include "objects/windows/TListDlg.h"
#include "platform/vcl/ShownWindows.h"
#include "objects/windows/TWpDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TArpaDlg.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

namespace {

// Accepts null, so a window that was never created counts as not showing.
bool Showing(const QWidget* window) { return window != nullptr && window->isVisible(); }

// A window's place and size in the main window's pixels, its frame included.
QRect InForm(const QWidget& form, const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    // Qt gives the frame of a top-level window in screen coordinates but that of a child in its
    // parent's, so the two need different conversions.
    const QPoint at = window.isWindow() ? form.mapFromGlobal(frame.topLeft()) : window.parentWidget()->mapTo(&form, frame.topLeft());
    return QRect(at, frame.size());
}

// The reverse of InForm: `at` is the wanted top-left corner of the frame in main window pixels.
// For a top-level window pos() includes the frame too, so the comparison below holds for both
// kinds, and a window already in place is left alone.
void MoveTo(const QWidget& form, QWidget& window, QPoint at)
{
    const QPoint target = window.isWindow() ? form.mapToGlobal(at) : window.parentWidget()->mapFrom(&form, at);
    if (window.pos() == target) return;
    // A window just shown gets its place once the window manager has framed it.
    if (window.isWindow()) vcl::PlaceFrameAt(window, target);
    else window.move(target);
}

// `width` includes the frame, while resize() takes the inner size. With a frame 8 pixels wider
// than the content, a wanted 400 becomes an inner width of 392; the height stays as it is.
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
    // Only the x coordinate is set here; the display keeps its height on the screen.
    if (!docking->MovedByOperator) {
        MoveTo(form, *docking, QPoint(left + kDockingInset, at.y()));
        return;
    }
    if (editBar == nullptr) return;
    const QRect bar = InForm(form, *editBar);
    // Compares the bar's right and bottom edges with the display's corner. A bar at (0, 50) of 40
    // x 300 reaches to (40, 350), so a display at (30, 100) moves to x 40, while one at (45, 100)
    // stays.
    if (bar.x() + bar.width() > at.x() && bar.y() + bar.height() > at.y())
        MoveTo(form, *docking, QPoint(bar.x() + bar.width(), at.y()));
}

int DockingDisplayShift(const QWidget& form)
{
    const navtools::TDockingForm* docking = DockingDisplay(form);
    if (!Showing(docking) || docking->MovedByOperator) return 0;
    // A display 210 pixels wide pushes the bottom windows 200 pixels to the right.
    return docking->frameGeometry().width() - kDockingOverlap;
}

int PlaceAutopilotPanel(const QWidget& form, int right)
{
    QWidget* panel = ProgramWindow<autopilot::TAPForm>();
    if (!Showing(panel)) return right;
    const QRect at = InForm(form, *panel);
    // The panel's left edge becomes the new right limit: with `right` 1600 and a panel 250 wide,
    // the panel goes to 1350 and 1350 is returned.
    const int a = right - at.width();
    MoveTo(form, *panel, QPoint(a, at.y()));
    return a;
}

void PlaceBottomWindows(const QWidget& form, int left, int width)
{
    QWidget* inspector = ProgramWindow<chartmanager::TCM93Inspector>();
    weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg();
    // The routing window is docked only while a page other than its request page is active. On the
    // request page its entry is null and the loop skips it; PlaceFloatingWindows then puts it at
    // the top left.
    QWidget* const docked[] = {inspector, ProgramWindow<navtor::TNavtorAIOInspector>(),
                               ProgramWindow<objects::TQueryDlg>(), ProgramWindow<objects::TWpDlg>(),
                               routing != nullptr && !routing->IsRequestPageActive() ? routing : nullptr,
                               ProgramWindow<navtools::TNavtexDlg>()};
    for (QWidget* window : docked) {
        if (window == nullptr) continue;
        // Windows move sideways only, each keeping its own y; the bottom line is not applied here.
        MoveTo(form, *window, QPoint(left, InForm(form, *window).y()));
        SetFrameWidth(*window, width);
    }
    // The radar window follows the left edge but keeps its own width.
    if (QWidget* radar = ProgramWindow<targets::TRadarDlg>())
        MoveTo(form, *radar, QPoint(left, InForm(form, *radar).y()));
    const QWidget* alarmWindow = ProgramWindow<alerts::TAlarmDlg>();
    // Must follow the loop above, which has just given the inspector the full width. The alarm
    // window's width is taken off even if only the alert list shows: `width` 1000 and an alarm
    // window of 300 leave 700.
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
    // A hidden tide window is still moved to the left edge, but takes no room, so the line passes
    // through unchanged.
    if (!Showing(tide)) {
        MoveTo(form, *tide, QPoint(left, InForm(form, *tide).y()));
        return bottomLine;
    }
    // On a bottom line of 900, a window 200 high gets its top at 700, and 700 is the line for what
    // stands above it.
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
    // Both alert windows must exist and be hidden. If either is missing or not hidden, the
    // inspector does not count and the choice goes on to the next window.
    const bool inspectorDocked = Showing(inspector) && alarmWindow != nullptr && alertList != nullptr &&
                                 alarmWindow->isHidden() && alertList->isHidden();
    const QWidget* overlayInspector = ProgramWindow<navtor::TNavtorAIOInspector>();
    const weather::TWeatherDlg2* weatherWindow = ProgramWindow<weather::TWeatherDlg2>();
    // The weather window takes up bottom room only while one of these five page buttons is
    // checked.
    const auto pageDown = [](const weather::TWeatherDlg2& window) {
        for (const QToolButton* b : {window.sbtTimeline, window.sbtAlarms, window.sbtData, window.sbtLegend, window.sbtUnits})
            if (b != nullptr && b->isChecked()) return true;
        return false;
    };
    const QWidget* piracy = ProgramWindow<navtools::TPiracyInfo>();
    // The first match wins and heights are not added up. On a screen 1080 high with a query window
    // of 250 and a waypoint window of 300 both showing, the line is 830. With no match it is the
    // screen height.
    const QWidget* docked = Showing(query)                                          ? query
                            : inspectorDocked                                       ? inspector
                            : Showing(overlayInspector)                             ? overlayInspector
                            : Showing(waypoints)                                    ? waypoints
                            : Showing(weatherWindow) && pageDown(*weatherWindow)    ? weatherWindow
                            : Showing(piracy)                                       ? piracy
                                                                                    : nullptr;
    return edges.screenHeight - (docked != nullptr ? docked->frameGeometry().height() : 0);
}

// Works in passes whose order matters: windows are first put at the top left or right edge, then
// the route generation window is corrected and the alert windows are stacked, using the x they got
// from the right alignment.
int PlaceFloatingWindows(const QWidget& form, const FloatingWindowEdges& edges, int bottomLine)
{
    // These share one spot, so those that show at the same time lie on top of each other.
    QWidget* const topLeft[] = {ProgramWindow<objects::TPositionDlg>(), ProgramWindow<targets::TArpaDlg>(),
                                ProgramWindow<objects::TSarDlg>(), ProgramWindow<objects::TDbObjWindow>(),
                                ProgramWindow<routeexchange::TCRoutesDlg>(), ProgramWindow<objects::TListDlg>()};
    for (QWidget* window : topLeft)
        if (window != nullptr) MoveTo(form, *window, QPoint(edges.left, edges.top));
    // The route library's windows in a row right of the mariner-object window while it shows:
    // the options window first, the waypoint alternatives right of whichever of the two shows.
    const QWidget* objectWindow = ProgramWindow<objects::TDbObjWindow>();
    // Empty for a hidden or absent window, which lets the callers fall back to the next anchor
    // with value_or. With an object window at x 100 and 300 wide, the options window goes to 400;
    // if that is 200 wide, the alternatives go to 600. With neither showing, the alternatives go
    // to edges.left.
    const auto rightOf = [&form](const QWidget* w) {
        return Showing(w) ? std::optional<int>(InForm(form, *w).x() + InForm(form, *w).width()) : std::nullopt;
    };
    QWidget* options = ProgramWindow<routefiles::TMrlOptionsDlg>();
    if (options != nullptr) MoveTo(form, *options, QPoint(rightOf(objectWindow).value_or(edges.left), edges.top));
    if (QWidget* alternatives = ProgramWindow<routefiles::TMrlWpAltsDlg>())
        MoveTo(form, *alternatives,
               QPoint(rightOf(options).value_or(rightOf(objectWindow).value_or(edges.left)), edges.top));
    // The routing window's request page stands like the other dialogs (its display pages are
    // docked at the bottom).
    if (weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg(); routing && routing->IsRequestPageActive())
        MoveTo(form, *routing, QPoint(edges.left, edges.top));
    // The route generation window is kept inside the chart area.
    if (QWidget* routeGeneration = ProgramWindow<routeexchange::TCRoutesDlg>(); Showing(routeGeneration)) {
        const QWidget* mapPanel = form.findChild<QWidget*>(QStringLiteral("MapPanel"));
        const QWidget* mainPanel = form.findChild<QWidget*>(QStringLiteral("MainPanel"));
        if (mapPanel != nullptr) {
            // The clamping is done in screen coordinates, as the frame geometry of a top-level
            // window is; the result is mapped back for MoveTo.
            const QRect map(mapPanel->mapToGlobal(QPoint(0, 0)), mapPanel->size());
            // A hidden or absent main panel gives no left limit.
            const std::optional<int> mainLeft = Showing(mainPanel) ? std::optional<int>(mainPanel->mapToGlobal(QPoint(0, 0)).x())
                                                                   : std::nullopt;
            const QRect outer = loop::KeepFormInMapArea(routeGeneration->frameGeometry(), map, mainLeft);
            // Position and width are taken from the result; its height is not used.
            MoveTo(form, *routeGeneration, form.mapFromGlobal(outer.topLeft()));
            SetFrameWidth(*routeGeneration, outer.width());
        }
    }
    QWidget* const rightAligned[] = {ProgramWindow<chartmanager::TLegend>(), ProgramWindow<replay::TReplayDlg>(),
                                     ProgramWindow<targets::TAisDbDlg>(),
                                     ProgramWindow<navtools::brglist::TBrgList>(),
                                     ProgramWindow<navtools::TMSecSyncLogDlg>(), ProgramWindow<navtools::TAisListDlg>(),
                                     ProgramWindow<alerts::TAlarmDlg>(), ProgramWindow<alerts::TAlarmList>(),
                                     ProgramWindow<sensorinputs::TSetupPort>()};
    for (QWidget* window : rightAligned)
        if (window != nullptr) {
            // Each window is aligned by its own width and keeps its y: with edges.right 1600, a
            // window 300 wide goes to x 1300.
            const QRect at = InForm(form, *window);
            MoveTo(form, *window, QPoint(edges.right - at.width(), at.y()));
        }

    // The right bottom stack: the alert list, else the alarm window, on the bottom line.
    QWidget* alertList = ProgramWindow<alerts::TAlarmList>();
    QWidget* alarmWindow = ProgramWindow<alerts::TAlarmDlg>();
    // Only one window stands on the line itself, and the list has priority over the alarm window.
    QWidget* standing = Showing(alertList) ? alertList : Showing(alarmWindow) ? alarmWindow : nullptr;
    int z = bottomLine;
    if (standing != nullptr) {
        const QRect at = InForm(form, *standing);
        // On a bottom line of 900, a list 300 high gets its top at 600. An alarm window 150 high
        // shown as well then goes to 450, while the returned line remains 600, the list's top.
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
