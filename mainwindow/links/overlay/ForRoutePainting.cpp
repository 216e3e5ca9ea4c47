/*
 * Answers the route painters' questions about the main window: the frame and view to draw with,
 * the display choices, the weather points that colour a route, and the monitoring state. Choices
 * are collected afresh on each call from settings, open windows and the chart clicks. The routing
 * colouring test serves both the choices and the source of the weather points, so the two agree.
 */
#include "mainwindow/links/overlay/ForRoutePainting.h"

#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/HighlightStatus.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/Panel.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

const overlay::OverlayFrame& MainWindowForRoutePainting::Frame() const
{
    // The result is a reference, so the fallback has to be a member; a temporary would be gone
    // before the caller read it.
    return form_.OverlayPainter_ ? form_.OverlayPainter_->Frame() : noFrame_;
}

const chartview::MapView* MainWindowForRoutePainting::MainView() const { return form_.MapBoxView; }

namespace {

bool RoutingColouringShown()
{
    const weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg();
    // The window must exist, have routing enabled and be visible; a hidden window with routing
    // still enabled does not colour the route.
    return routing && routing->IsRoutingEnabled() && routing->isVisible();
}

bool Shown(const QWidget* window) { return window != nullptr && window->isVisible(); }

}  // namespace

overlay::RoutePaintingChoices MainWindowForRoutePainting::Choices() const
{
    overlay::RoutePaintingChoices c;
    c.chartArea = form_.MapBox ? form_.MapBox->rect() : QRect();
    c.wheelOverHundredthsNm = core::SettingsBlock.wol_dist;
    c.legTexts = core::SettingsBlock.info_lane != 0;
    c.showLanes = form_.WpDlg == nullptr || form_.WpDlg->ckShowLanes->isChecked();  // the editor's "Lane" box
    c.thickNightSightlines = core::IniGlobals.thick_night_sightlines;
    c.weatherWindowShown = weather::WeatherDlg2() && weather::WeatherDlg2()->isVisible();
    c.weatherRoutingShown = RoutingColouringShown();
    // The greyed lanes and the turn corners in the window colours of the scheme shown (dim at night).
    c.grayText = core::CurrentColours().Sys(core::COLOR_GRAYTEXT);
    c.buttonFace = core::CurrentColours().Sys(core::COLOR_BTNFACE);
    const int32_t routeWord = chartmanager::RouteHighlightFlags;
    // The highlight word is compared as a whole, not masked: only a word exactly equal to
    // kHighlightSafetyContour is excluded, and one with further bits set still highlights the
    // lanes. The visible waypoint panel turns this off.
    c.lanesHighlightedBySwitch = core::IniGlobals.route_highlight_always && routeWord != 0 &&
                                 routeWord != chartmanager::kHighlightSafetyContour && !Shown(form_.WpPanel);
    // Only modes 1 and 2 name a route here. With the window open at mode 2 and a nonzero word,
    // route 2 is passed on; any other mode leaves the default.
    if (routeWord != 0 && Shown(form_.AlarmDlg) && (form_.AlarmDlg->mode == 1 || form_.AlarmDlg->mode == 2))
        c.alertWindowHighlightedRoute = form_.AlarmDlg->mode;
    // The routes being edited (btnR1, btnR2), and the turn arc or lane whose value follows the
    // pointer on them, drawn bold.
    c.routeButtonDown[0] = form_.btnR1 != nullptr && form_.btnR1->isChecked();
    c.routeButtonDown[1] = form_.btnR2 != nullptr && form_.btnR2->isChecked();
    // Without chart clicks, the placed points and the items under the pointer keep their defaults.
    if (form_.ChartClicks != nullptr) {
        c.pointsPlaced = form_.ChartClicks->State.DrawPointIndex;
        c.movedWaypoint = form_.ChartClicks->State.MovedWaypoint;
        c.turnUnderCursor = form_.ChartClicks->State.TurnDragWaypoint;
        c.laneUnderCursor = form_.ChartClicks->State.LaneDragLeg;
    }
    return c;
}

void MainWindowForRoutePainting::RepaintRouteEditorGrid()
{
    // The grid paints its cells on its viewport, so the update has to go there; it is queued, not
    // drawn at once.
    if (Shown(form_.WpDlg.get()) && form_.WpDlg->Grid != nullptr) form_.WpDlg->Grid->viewport()->update();
}

const std::vector<core::TWRoutePoint>* MainWindowForRoutePainting::WeatherWindowRoute(bool primary) const
{
    const weather::TWeatherDlg2* window = weather::WeatherDlg2();
    // The weather window goes first, even when its list is empty. The pointer leads into that
    // window's own list, so it must not be kept beyond the window's life.
    if (window && window->isVisible()) return primary ? &window->Route1WeatherPoints : &window->Route2WeatherPoints;
    // The routing window colours the primary route by its slot 1.
    if (primary && RoutingColouringShown() && weatherrouting::SWRoutingManagerInstance)
        return weatherrouting::SWRoutingManagerInstance->GetRoutePoints(1);
    // The second route ends here whenever the weather window is closed, since the routing window
    // supplies points for the primary route alone. Callers must expect null.
    return nullptr;
}

overlay::RouteMonitoringForPainting MainWindowForRoutePainting::Monitoring() const
{
    const routemonitor::RouteMonitor& monitor = form_.RouteMonitoringWork().Monitor();
    // Track control counts as on for the autopilot mode letter T alone; any other letter gives
    // false.
    return {.on = monitor.State().RouteMonitoringOn,
            .toWaypoint = monitor.State().ToWaypoint,
            .etaClock = monitor.Outputs().EtaClock,
            .trackControl = sentences::AutopilotModeLetter == 'T'};
}

}  // namespace korvan::mainwindow
