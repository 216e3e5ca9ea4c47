/*
 * Drives the checks with one countdown per route: above 0 while a check runs, -1 while it waits, 0
 * when idle. StartRouteCheck hands the pieces to the view, MarkFinished sets an atomic flag, and
 * OnceASecond takes that flag up, lists the results and starts a waiting route. StartRouteCheck
 * works on core::ActiveRoute, so the other two methods swap that pointer and must put it back on
 * each way out.
 */
#include "overlay/routes/RouteCheckStarter.h"

#include "chartview/MapView.h"
#include "chartview/RouteCheck.h"
#include "core/route/RouteHelpers.h"
#include "core/settings/IniGlobals.h"
#include "overlay/routes/RouteCheckLegs.h"
#include "platform/win/Trace.h"

namespace korvan::overlay {

namespace {

constexpr const char* kPanelTexts[2] = {"Checking route 1", "Checking route 2"};

core::R_typ& RouteOf(size_t index) { return index == 0 ? core::PrimaryRoute : core::SecondaryRoute; }

}  // namespace

void RouteCheckStarter::StartRouteCheck()
{
    core::R_typ& route = *core::ActiveRoute;
    if (route.routeId == 0 || route.count <= 0) return;
    const size_t self = &route == &core::PrimaryRoute ? 0 : 1;
    const size_t other = 1 - self;
    if (countdown_[other] > 0) {
        countdown_[self] = kCheckPending;
        return;
    }
    // A shown route report follows the route the check starts on.
    window_.RegenerateShownRouteReport();
    countdown_[self] = kCheckSeconds;
    checkedForward_ = window_.RoutesLoadedForward();
    window_.ShowCheckPanel(kPanelTexts[self]);

    chartview::MapView* view = window_.MainView();
    // Turns come first, because the pieces are built from the turn starts, ends and centres.
    for (int i = 0; i < route.count; ++i) core::ComputeWaypointTurn(i);
    core::UpdateRouteFlag(&route);
    if (!view || !view->initialized()) {
        win::Trace("RouteCheckStarter", "the main view is not ready: the route is not checked");
        return;
    }
    // Pieces of an earlier check must go before new ones are queued, or both sets would be tested
    // together.
    view->ClearRouteCheckLegs();
    for (int a = 0; a < route.count; ++a)
        for (const chartview::TRouteCheckLeg& piece : BuildRouteCheckLegs(route, a)) view->AddRouteCheckLeg(&piece);
    view->SetRouteCheckRemoveDuplicates(core::IniGlobals.route_check_remove_duplicates);
    view->StartRouteCheck(self == 0);
}

void RouteCheckStarter::CheckBothRoutes()
{
    core::R_typ* const active = core::ActiveRoute;
    for (size_t index = 0; index < countdown_.size(); ++index) {
        core::ActiveRoute = &RouteOf(index);
        StartRouteCheck();
    }
    core::ActiveRoute = active;
}

void RouteCheckStarter::OnceASecond()
{
    // A waiting check's -1 is not above 0, so it is not counted down and keeps waiting.
    for (int& countdown : countdown_)
        if (countdown > 0 && --countdown == 0) window_.HideCheckPanel();
    // Reading and clearing in one step keeps a finish that another thread reports at the same
    // moment from being lost.
    if (!finished_.exchange(false)) return;

    core::R_typ* const active = core::ActiveRoute;
    const size_t checked = countdown_[1] > 0 ? 1 : 0;
    countdown_[checked] = 0;
    core::ActiveRoute = &RouteOf(checked);
    window_.ListRouteCheckResults(int(checked) + 1);
    window_.HideCheckPanel();
    // Results of legs the other way round fit the route no more: it is checked again.
    if (window_.RoutesLoadedForward() != checkedForward_) {
        // The return leaves the other route's -1 in place, so it goes on waiting until a later
        // finish is taken up.
        StartRouteCheck();
        core::ActiveRoute = active;
        return;
    }
    window_.RequestRepaint();
    for (size_t waiting = 0; waiting < countdown_.size(); ++waiting) {
        if (countdown_[waiting] != kCheckPending) continue;
        countdown_[waiting] = 0;  // a route that lost its id or waypoints meanwhile is dropped
        core::ActiveRoute = &RouteOf(waiting);
        StartRouteCheck();
    }
    core::ActiveRoute = active;
}

}  // namespace korvan::overlay
