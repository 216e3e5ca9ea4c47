/*
 * Links the route transfer window with the main form in both directions. Requests from the window
 * arrive through RouteTransferOfWindow, which reads or changes the form's tool bars, the route
 * monitor and the object store. The two free functions send routes the other way, through the
 * transfer dialog, and do nothing while the link is down or the dialog does not exist. An import
 * takes separate calls: ImportRouteFile hands the file to the store, and RouteImported then brings
 * the route bar, the store and the main loop up to date.
 */
#include "mainwindow/links/routeexchange/ForRouteTransfer.h"

#include <QCheckBox>
#include <QToolButton>

#include "chartmanager/clicks/ChartClickState.h"
#include "core/helpers/NetworkSettings.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsRegistry.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "objects/windows/TDbObjWindow.h"
#include "platform/vcl/Panel.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow {

namespace {

// Registers and removes the step, so both calls must use this same name.
constexpr const char* kNetworkSettingsStep = "Network settings";

// Null also when the list exists but the store is not open, so callers need to test only the
// returned pointer.
objects::TDbObjWindow* ObjectStoreWindow(const TForm1& form) {
    MarinerObjects* mariners = form.MarinerObjectStore();
    return mariners != nullptr && mariners->open ? mariners->objectList.get() : nullptr;
}

}  // namespace

RouteTransferOfWindow::RouteTransferOfWindow(TForm1& form, core::SettingsRegistry& registry)
    : form_(form), registry_(registry) {
    // Network.ini follows the main ini file: its [RTZ] rtz_transfer_enabled shows the button.
    registry_.SetAfterMainIniStep(kNetworkSettingsStep, [this] {
        // Read first, because the button's visibility depends on the value just read.
        core::ReadNetworkSettings();
        form_.ShowRouteTransferButton();
    });
}

RouteTransferOfWindow::~RouteTransferOfWindow() {
    // The registered step captures this object and must not outlive it.
    registry_.RemoveAfterMainIniStep(kNetworkSettingsStep);
    // Connections that name another window object by now are left alone.
    if (routeexchange::RouteTransferConnections().window == this) routeexchange::ConnectRouteTransfer({});
}

routeexchange::MainWindowPlacement RouteTransferOfWindow::Placement() const {
    routeexchange::MainWindowPlacement p;
    p.height = form_.height();
    p.secondToolBarShown = core::IniGlobals.SecondToolBarActive && form_.ckHide2 != nullptr && !form_.ckHide2->isChecked();
    p.secondToolBarWidth = form_.ToolBar2 != nullptr ? form_.ToolBar2->width() : 0;
    // Without the panel, the form's full width is reported, as if the panel began at the right
    // edge.
    p.mainPanelLeft = form_.MainPanel != nullptr ? form_.MainPanel->x() : form_.width();
    return p;
}

void RouteTransferOfWindow::ReleaseRouteTransferButton() {
    if (form_.sbRTZTransfer != nullptr) form_.sbRTZTransfer->setChecked(false);
}

bool RouteTransferOfWindow::RouteMonitoringRuns() const {
    return form_.RouteMonitoringWork().Monitor().State().RouteMonitoringOn;
}

bool RouteTransferOfWindow::StopRouteMonitoring(bool) { return StopMonitoringAgreed(form_); }

bool RouteTransferOfWindow::ImportRouteFile(const std::filesystem::path& file) {
    objects::TDbObjWindow* store = ObjectStoreWindow(form_);
    return store != nullptr && store->ImportRtzFile(file);
}

void RouteTransferOfWindow::RequestRouteActivation(int lowestWaypointIndex) {
    form_.RouteMonitoringWork().AwaitReceivedRouteActivation(lowestWaypointIndex);
}

void RouteTransferOfWindow::RouteImported() {
    if (form_.RouteBar != nullptr && form_.RouteBar->isHidden()) form_.RouteExecute(nullptr);
    if (objects::TDbObjWindow* store = ObjectStoreWindow(form_)) store->AfterImport();
    loop::RequestRouteMonitoringStart();  // the route set up again, as a chosen route is
    loop::RequestOverlayRepaint();
}

void SendMonitoredRoute() {
    routeexchange::TRTZTransferDlg* transfer = routeexchange::RTZTransferDlg();
    if (!routeexchange::RouteTransferLinkUp || transfer == nullptr) return;
    // With current waypoint index 3, the value passed is 4.
    transfer->SendRoute(&core::PrimaryRoute, true, core::CurrentWaypointIndex + 1);
}

void SendChangedActiveRoute(TForm1& form) {
    routeexchange::TRTZTransferDlg* transfer = routeexchange::RTZTransferDlg();
    if (!form.ActiveRouteChanged || !routeexchange::RouteTransferLinkUp || transfer == nullptr) return;
    const core::R_typ& route = *core::ActiveRoute;
    // This return leaves ActiveRouteChanged set, so the next call tries again. The returns after
    // the reset drop the change: a route with one waypoint is not sent until something sets the
    // flag once more.
    if (route.state > chartmanager::clicks::kRouteSelected) return;  // sent once drawing or editing ends
    form.ActiveRouteChanged = false;
    if (route.routeId == 0 || route.count < 2) return;
    const routeexchange::RouteControllerForRouteTransfer* controller =
        routeexchange::RouteTransferConnections().routeController;
    // With a controller that takes the checksum, an active route other than the primary one is not
    // sent.
    if (controller != nullptr && controller->TakesRouteFileChecksum() && core::ActiveRoute != &core::PrimaryRoute) return;
    transfer->SendRoute(core::ActiveRoute, false, 0);
}

}  // namespace korvan::mainwindow
