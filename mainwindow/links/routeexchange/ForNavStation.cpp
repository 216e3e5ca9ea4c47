#include "mainwindow/links/routeexchange/ForNavStation.h"

#include <unistd.h>
#include <exception>

#include <QCheckBox>
#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "routeexchange/navstation/KinderManager.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::clicks::kRouteDrawing;
using chartmanager::clicks::kRouteEditing;
using chartmanager::clicks::kRouteSelected;

constexpr int kRouteBarIdleSeconds = 60;
constexpr const char* kPlaceWaypointFirst = "Place the waypoint being edited before switching to NavStation.";
constexpr uint32_t kErrorBox = vcl::MB_OK | vcl::MB_ICONERROR;
constexpr uint32_t kDataErrorBox = vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_SYSTEMMODAL;

void ErrorBox(const std::string& text) { vcl::ShowMessageBox(text, "Error", kErrorBox); }

// Route 1 or route 2 as the library reports them: loaded now, or by the next drawing of the
// stored objects when the store cannot give it at once.
void Select(TForm1& form, core::R_typ& route, int32_t id)
{
    route.routeId = id;
    if (ReloadFromStore(form, route)) route.state = kRouteSelected;
    else route.loadPending = 1;
}

}  // namespace

NavStationOfWindow::NavStationOfWindow(TForm1& form) : form_(form)
{
    if (form.NavStationPanel == nullptr) return;
    sbNavStation = new QToolButton(form.NavStationPanel);
    sbNavStation->setObjectName("sbNavStation");
    sbNavStation->setText("NavStation");
    sbNavStation->setGeometry(4, 4, 120, 36);
    QObject::connect(sbNavStation, &QToolButton::clicked, sbNavStation, [this] { sbNavStationClick(); });
}

win::HWND NavStationOfWindow::MainWindowHandle()
{
    // The main window is this program's one window of its class on the bus.
    for (const win::WindowInfo& w : win::EnumWindows())
        if (w.pid == ::getpid() && w.className == "TForm1") return w.hwnd;
    return 0;
}

objects::TDbObj* NavStationOfWindow::OpenObjectStore()
{
    MarinerObjects* mariners = form_.MarinerObjectStore();
    return mariners != nullptr && mariners->open ? &mariners->store : nullptr;
}

int16_t NavStationOfWindow::RouteSafetyDepth()
{
    constexpr int16_t kNonEncCheckOff = 100;
    const bool nonEncChecked = form_.ckWorldCheck != nullptr && form_.ckWorldCheck->isChecked();
    return int16_t(core::SettingsBlock.safety + (nonEncChecked ? 0 : kNonEncCheckOff));
}

void NavStationOfWindow::ShowNavStationDataError(const std::string& text)
{
    vcl::ShowMessageBox(text, "NavStation data error", kDataErrorBox);
}

void NavStationOfWindow::EndEditingForSwitch(bool warn)
{
    if (form_.ChartClicks != nullptr) {
        const auto& s = form_.ChartClicks->State;
        const core::R_typ& route = *core::ActiveRoute;
        const bool placing = route.state == kRouteEditing && s.MovedWaypoint >= 1;
        if (placing && warn) ErrorBox(kPlaceWaypointFirst);
        const bool editOpen = route.state == kRouteDrawing || (route.state == kRouteEditing && !placing) ||
                              s.EditToolActive;
        if (editOpen) form_.RtOkExecute(nullptr);
    }
    if (auto* query = form_.findChild<QWidget*>("QueryDlg"); query != nullptr && query->isVisible()) query->hide();
    if (form_.WpDlg && form_.WpDlg->isVisible()) form_.WpDlg->hide();
}

void NavStationOfWindow::sbNavStationClick()
{
    routeexchange::KinderManager* link = routeexchange::TheKinderManager;
    if (link == nullptr || !link->NavStationPresent()) return;
    EndEditingForSwitch(true);
    if (!link->ExportAllRoutes()) ErrorBox(link->TakeLastError());
    if (!link->SwitchToNavStation()) ErrorBox(link->TakeLastError());
}

void NavStationOfWindow::SelectRoutesByName(const std::string& route1, const std::string& route2,
                                            ce::GeoPoint southWest, ce::GeoPoint northEast)
{
    routeexchange::KinderManager* link = routeexchange::TheKinderManager;
    if (link == nullptr || !link->NavStationPresent()) return;
    // A failed selection ends quietly: the routes already received stay in the store.
    try {
        SelectRoutesByNameSteps(*link, route1, route2, southWest, northEast);
    } catch (const std::exception& e) {
        win::LogError("TForm1::SelectRoutesByName", e.what());
    }
}

void NavStationOfWindow::SelectRoutesByNameSteps(routeexchange::KinderManager& link, const std::string& route1,
                                                 const std::string& route2, ce::GeoPoint southWest,
                                                 ce::GeoPoint northEast)
{
    EndEditingForSwitch(false);
    RouteMonitoring& monitoring = form_.RouteMonitoringWork();
    if (monitoring.Monitor().State().RouteMonitoringOn)
        monitoring.StopRouteMonitoring();
    // The selection starts empty: no library route, no routes, no route check results.
    DropLibraryRoute(form_);
    monitoring.Library().ClearRoute();
    if (form_.MapBoxView != nullptr) form_.MapBoxView->ClearRouteCheckResults(0);
    for (core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute}) {
        ClearWaypoints(*route);
        route->routeId = 0;
        route->state = 0;
        route->alternatives.clear();
    }
    int32_t id1 = 0, id2 = 0;
    for (const routeexchange::StoredRouteName& stored : link.StoredRoutes()) {
        if (id1 == 0 && !route1.empty() && stored.displayName == route1) id1 = stored.id;
        else if (id2 == 0 && !route2.empty() && stored.displayName == route2) id2 = stored.id;
    }
    if (id1 != 0) Select(form_, core::PrimaryRoute, id1);
    if (id2 != 0) Select(form_, core::SecondaryRoute, id2);
    if (id1 != 0) {
        core::ActiveRoute = &core::PrimaryRoute;
        form_.btnR1->setChecked(true);
        form_.btnR2->setChecked(false);
        for (QToolButton* b : {form_.RouteBtn, form_.RouteBtn2}) b->setChecked(true);
        form_.RouteBarIdleCountdown = kRouteBarIdleSeconds;
        form_.RouteBar->show();
        form_.RouteBar->raise();
        form_.LayoutPanels();
        if (form_.AlarmDlg != nullptr && southWest.lon != northEast.lon && southWest.lat != northEast.lat) {
            core::WP_typ a, b;
            a.lon = southWest.lon;
            a.lat = southWest.lat;
            b.lon = northEast.lon;
            b.lat = northEast.lat;
            form_.AlarmDlg->GoToLeg(a, b, true, false);
        }
    } else {
        for (QToolButton* b : {form_.RouteBtn, form_.RouteBtn2}) b->setChecked(false);
        form_.RouteBar->hide();
        form_.LayoutPanels();
    }
    // The waypoint window was closed above; its route table follows the new route all the same.
    if (form_.WpDlg) form_.WpDlg->UpdateRoute(true);
    form_.LoadRouteRoutingData();
    form_.PaintOverlay(false);
}

}  // namespace korvan::mainwindow
