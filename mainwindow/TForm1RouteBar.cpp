// The route tool bar: which of the two routes the tools work on, swapping them, deleting the
// edited route, drawing a new route and editing one, dropping unsaved changes, and the Finish
// button that stores the result (a route needs two waypoints) and, pressed again, closes the bar.

#include "mainwindow/TForm1.h"

#include <QToolButton>

#include <utility>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/EnteredRoutePassword.h"
#include "mainwindow/RouteBarSteps.h"
#include "mainwindow/RouteUndo.h"
#include "mainwindow/RouteIndexTool.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/ForRouteLibraryDialogs.h"
#include "mainwindow/ForRouteMonitor.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::clicks::kRouteDrawing;
using chartmanager::clicks::kRouteEditing;
using chartmanager::clicks::kRouteIdle;
using chartmanager::clicks::kRouteNotStored;
using chartmanager::clicks::kRouteSelected;

// Full value of RouteBarIdleCountdown. Opening the bar, choosing or swapping routes and dropping
// changes set it back to this, and CountDownRouteBar takes one off per idle call.
constexpr int kRouteBarIdleSeconds = 60;
constexpr int kRouteChoiceRoute1 = 1;
constexpr int kRouteChoiceRoute2 = 2;
constexpr int kDeletePickRoute = 2;     // the operator picks the route to delete in the list
constexpr int kMinimumRouteWaypoints = 2;
constexpr uint32_t kQuestion = vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST;
const char* const kQuestionCaption = "???";
const char* const kStopMonitoringQuestion = "Stop route monitoring?";
const char* const kDeleteRouteQuestion = "Delete the route?";

// A null widget counts as not shown. isHidden() looks at the widget's own flag, so a bar whose
// parent window is off the screen still counts as shown, which isVisible() would deny.
bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

// The route pick's button (one of the window openers) goes up with the pick.
void ReleaseRoutePick(const QWidget& routeBar)
{
    if (auto* pick = routeBar.findChild<QToolButton*>("btnPickRt")) pick->setChecked(false);
}

// Only IDYES counts as agreement. With any other result the callers leave the route and its
// monitoring as they were.
bool Yes(const std::string& text, const std::string& caption)
{
    return vcl::ShowMessageBox(text, caption, kQuestion) == vcl::IDYES;
}

}  // namespace

// Resets every waypoint slot, not just the first count of them, so nothing from a longer route is
// left behind a shorter one. The id, name, state and alternatives stay: ReloadFromStore and
// btnRtBackExecute rely on the id surviving, and callers that drop the route must clear those
// fields themselves.
void ClearWaypoints(core::R_typ& route)
{
    for (core::WP_typ& wp : route.waypoints) wp = core::WP_typ{};
    route.count = 0;
    route.extraCount = 0;
}

// ---- Shared steps ----

bool ReloadFromStore(TForm1& form, core::R_typ& route, bool forward)
{
    // These refusals come before ClearWaypoints, so a route with no stored copy keeps the points
    // it has in memory. Callers such as RtOkExecute can therefore call this without checking for
    // kRouteNotStored first.
    MarinerObjects* mariners = form.MarinerObjectStore();
    if (mariners == nullptr || !mariners->open || route.routeId == 0 || route.routeId == kRouteNotStored) return false;
    const int32_t id = route.routeId;
    // From here on the old points are gone. If LoadStoredRoute then fails, the result is false but
    // the route is no longer what it was, unlike after the refusals above.
    ClearWaypoints(route);
    objects::RouteLoadOptions options;
    options.forward = forward;
    options.safetyContourM = core::SettingsBlock.safety;
    // Screen positions can be worked out only with a chart view. Without one toScreen stays unset,
    // and where GeoToScreen returns false the waypoint's screen fields are left alone.
    if (chartview::MapView* view = form.MapBoxView) {
        options.toScreen = [view](core::WP_typ& wp) {
            QPoint at;
            if (view->GeoToScreen({wp.lon, wp.lat}, at)) {
                wp.screenX = at.x();
                wp.screenY = at.y();
            }
        };
    }
    objects::RouteLoadOutcome outcome;
    if (!mariners->store.LoadStoredRoute(id, route, options, outcome)) return false;
    route.loadPending = 0;
    return true;
}

// True means the caller may go on: either monitoring was off, and no question is asked, or the
// operator agreed and it has been stopped. False means it is still running, so callers must test
// this before they change the primary route.
bool StopMonitoringAgreed(TForm1& form)
{
    RouteMonitoring& monitoring = form.RouteMonitoringWork();
    if (!monitoring.Monitor().State().RouteMonitoringOn) return true;
    if (!Yes(kStopMonitoringQuestion, kQuestionCaption)) return false;
    monitoring.StopRouteMonitoring();
    return true;
}

// Also clears the route check results on the chart, even when monitoring was already off. After a
// refusal they stay.
bool StopRouteMonitoringAsked(TForm1& form)
{
    if (!StopMonitoringAgreed(form)) return false;
    if (form.MapBoxView != nullptr) form.MapBoxView->ClearRouteCheckResults(0);
    return true;
}

// ---- Opening and closing ----

void TForm1::RouteExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    // One handler both opens and closes the bar, going by whether the bar is hidden and not by the
    // button's checked state. That is why both branches set the twin buttons themselves.
    if (RouteBar->isHidden()) {
        for (QToolButton* b : {RouteBtn, RouteBtn2}) b->setChecked(true);
        if (Shown(SymbBar)) {
            SyOkExecute(nullptr);  // ends an edit under way
            SyOkExecute(nullptr);  // and closes the bar
        }
        if (Shown(LineBar)) {
            LiOkExecute(nullptr);
            LiOkExecute(nullptr);
        }
        RouteBarIdleCountdown = kRouteBarIdleSeconds;
        RouteBar->show();
        RouteBar->raise();
        LayoutPanels();
        s.EditToolActive = false;
        s.ObjectDeleteMode = 0;
        s.ObjectSelectKind = 0;
        // The route buttons follow the ActiveRoute pointer, so the bar opens on whichever route
        // was last chosen.
        btnR1->setChecked(core::ActiveRoute != &core::SecondaryRoute);
        btnR2->setChecked(core::ActiveRoute == &core::SecondaryRoute);
    } else {
        s.EditToolActive = false;
        core::ActiveRoute->loadPending = 0;
        // The tools go back to route 1 before route 2 is emptied below, so ActiveRoute is not left
        // on an unloaded route.
        if (core::ActiveRoute == &core::SecondaryRoute) Rt1Execute(nullptr);
        bool keepOpen = false;
        // Closing goes in stages. With both routes loaded, the first press unloads route 2 and
        // keeps the bar; the next finds its id 0, asks about monitoring if that is running, and
        // hides the bar once agreed. Route 1 itself stays loaded.
        if (core::SecondaryRoute.routeId != 0) {
            // Route 2 is only unloaded; the bar stays.
            core::SecondaryRoute.routeId = 0;
            core::SecondaryRoute.state = kRouteIdle;
            core::SecondaryRoute.loadPending = 0;
            ClearWaypoints(core::SecondaryRoute);
            keepOpen = true;
        } else if (core::PrimaryRoute.routeId != 0 && !StopMonitoringAgreed(*this)) {
            // A refusal keeps the bar open only for a real button press. A call with a null sender
            // closes it all the same, and monitoring goes on.
            keepOpen = sender != nullptr;
        }
        if (keepOpen) {
            for (QToolButton* b : {RouteBtn, RouteBtn2}) b->setChecked(true);
        } else {
            for (QToolButton* b : {RouteBtn, RouteBtn2}) b->setChecked(false);
            RouteBar->hide();
            LayoutPanels();
        }
    }
    PaintOverlay(false);
    RememberedCount = 0;
    s.ObjectSelectKind = 0;
    btnDelRt->setChecked(false);
    ReleaseRoutePick(*RouteBar);
}

// ---- Route choice and swap ----

namespace {

// Route 1 or route 2 becomes the one the tools work on.
void ChooseRoute(TForm1& form, int choice)
{
    if (form.WpDlg) form.WpDlg->hide();
    // Only the pointer moves; no route data is copied. Code that holds a reference taken from
    // ActiveRoute earlier still refers to the previous route.
    core::ActiveRoute = choice == kRouteChoiceRoute2 ? &core::SecondaryRoute : &core::PrimaryRoute;
    form.btnR1->setChecked(choice == kRouteChoiceRoute1);
    form.btnR2->setChecked(choice == kRouteChoiceRoute2);
    form.RouteBarIdleCountdown = kRouteBarIdleSeconds;
    if (form.MapBoxView != nullptr) form.MapBoxView->SetCheckedRoute(choice);
}

}  // namespace

void TForm1::Rt1Execute(QObject*) { ChooseRoute(*this, kRouteChoiceRoute1); }
void TForm1::Rt2Execute(QObject*) { ChooseRoute(*this, kRouteChoiceRoute2); }

void TForm1::RtSwapExecute(QObject*)
{
    if (WpDlg) WpDlg->hide();
    RouteMonitoring& monitoring = RouteMonitoringWork();
    const bool wasMonitoring = monitoring.Monitor().State().RouteMonitoringOn;
    // The question comes before the check results and the routes are touched, so a refusal leaves
    // both routes in place.
    if (wasMonitoring && !Yes(kStopMonitoringQuestion, kQuestionCaption)) return;
    if (MapBoxView != nullptr) {
        MapBoxView->BeginUpdate();
        // The check results change sides along with the routes, so that each set stays with the
        // route it was made for.
        MapBoxView->SwapRouteCheckResults();
        MapBoxView->EndUpdate();
    }
    // ActiveRoute points at a slot, not at a route. With route 2 active, moving to slot 1 before
    // the swap means the tools still work on the same route afterwards, now as route 1. With route
    // 1 active the pointer stays, and the tools then work on the former route 2.
    if (core::ActiveRoute == &core::SecondaryRoute) Rt1Execute(nullptr);
    // Waypoints with their remarks and every header field change places.
    std::swap(core::PrimaryRoute, core::SecondaryRoute);
    if (WpPanel != nullptr) WpPanel->hide();
    // The flag is cleared before the start below, so monitoring of the route that has left the
    // primary slot does not count as running for the new one.
    monitoring.Monitor().MutableState().RouteMonitoringOn = false;
    // The new primary route is loaded for monitoring (its own rules decide whether it runs).
    if (core::PrimaryRoute.routeId != 0) monitoring.StartRouteMonitoring();
    PaintOverlay(false);
    RouteBarIdleCountdown = kRouteBarIdleSeconds;
}

// ---- Delete and drop changes ----

void TForm1::RtDelExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    core::R_typ& route = *core::ActiveRoute;
    s.EditToolActive = true;
    // An id other than 0 means there is a route at hand, stored or only in memory, and it is
    // deleted after the question. With id 0 the handler only prepares the pick from the list.
    if (route.routeId != 0) {
        if (Yes(kDeleteRouteQuestion, route.name)) {
            // The undo of the route bar can bring the route back.
            if (auto* undo = findChild<RouteUndo*>("RouteUndo")) undo->SaveRouteSnapshot("delete");
            if (route.routeId != kRouteNotStored)
                if (MarinerObjects* mariners = MarinerObjectStore(); mariners != nullptr && mariners->open)
                    mariners->store.DeleteObject(objects::kKindRoute, route.routeId);
            // This and the store deletion above need the id, so both must come before it is set to
            // 0 below.
            if (core::IniGlobals.last_sel_r1_route == route.routeId) core::IniGlobals.last_sel_r1_route = 0;
            if (&route == &core::PrimaryRoute) DropLibraryRoute(*this);
            route.routeId = 0;
            route.alternatives.clear();
            RememberedCount = 0;
            route.state = kRouteIdle;
            ClearWaypoints(route);
            if (&route == &core::PrimaryRoute) RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;
            if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
            PaintOverlay(false);
            ApplyDisplaySettings();
        }
        // Reached after Yes and No alike: the delete tool is released either way, and after No the
        // route is unchanged.
        btnDelRt->setChecked(false);
        s.ObjectDeleteMode = 0;
        s.EditToolActive = false;
        return;
    }
    // No stored route: the route to delete is picked in the object list, then Delete again.
    s.ObjectDeleteMode = kDeletePickRoute;
    // EditToolActive stays true on this path. That holds off the bar's idle closing while the
    // operator picks, and lets Finish call off the deletion without closing the bar.
    route.loadPending = 0;
    if (auto* openers = findChild<WindowOpeners*>("WindowOpeners")) openers->RtSelectExecute(nullptr);
}

void TForm1::btnRtBackExecute(QObject*)
{
    core::R_typ& route = *core::ActiveRoute;
    // Monitoring is tied to the primary route, so dropping changes on route 2 asks nothing.
    if (&route == &core::PrimaryRoute && !StopMonitoringAgreed(*this)) return;
    // The id stays: the route is read again from the store.
    ClearWaypoints(route);
    route.state = kRouteIdle;
    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    RouteLoadState = !RouteLoadState;
    // The route counts as selected only once its points are back. Otherwise it stays idle with its
    // id kept and loadPending set, which marks the load as still to be done.
    if (ReloadFromStore(*this, route)) route.state = kRouteSelected;
    else route.loadPending = 1;
    PaintOverlay(false);
    RouteBarIdleCountdown = kRouteBarIdleSeconds;
}

void TForm1::RtCalcExecute(QObject*)
{
    if (!WpDlg) return;
    WpDlg->setVisible(WpDlg->isHidden());
    // The button takes the dialog's actual state after the toggle, so the two cannot drift apart
    // here.
    btnCalcRt->setChecked(!WpDlg->isHidden());
}

// ---- Drawing and editing ----

void TForm1::RtEditExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    core::R_typ& route = *core::ActiveRoute;
    // A second press while editing finishes the edit through the same path as the Finish button.
    if (route.state == kRouteEditing) {
        btnChangeRt->setChecked(true);
        return RtOkExecute(sender);
    }
    if (route.routeId == 0) {
        btnChangeRt->setChecked(false);
        return;  // nothing to edit
    }
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    s.MovedWaypoint = -1;
    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    RememberedCount = route.count;
    // A stored route is read afresh, so the edit starts from the stored points. A route held only
    // in memory has no other copy and is edited as it stands.
    if (route.routeId != kRouteNotStored) ReloadFromStore(*this, route);
    ForgetEnteredRoutePassword(*this);
    route.state = kRouteEditing;
    btnChangeRt->setChecked(true);
    if (WpDlg && !WpDlg->isHidden()) WpDlg->UpdateRoute(true);
    PaintOverlay(false);
}

void TForm1::RtDrawExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    core::R_typ& route = *core::ActiveRoute;
    // Only a press with a sender finishes a drawing under way. A call with a null sender goes on
    // and starts a new, empty route.
    if (sender != nullptr && route.state == kRouteDrawing) return RtOkExecute(sender);
    if (&route == &core::PrimaryRoute && !StopMonitoringAgreed(*this)) {
        btnDrawRt->setChecked(false);
        return;
    }
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    for (QToolButton* b : {AutoBtn, AutoBtn2}) b->setChecked(false);
    s.ObjectDeleteMode = 0;
    s.ObjectSelectKind = 0;
    s.DrawPointIndex = 0;
    s.RubberBandOrigin = {-10000, -10000};
    RememberedCount = 0;
    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    if (&route == &core::PrimaryRoute) DropLibraryRoute(*this);
    // Id 0 marks a route that has no stored copy yet. If it is still 0 at Finish, RtOkExecute
    // changes it to kRouteNotStored when there are enough points.
    route.routeId = 0;
    route.alternatives.clear();
    ClearWaypoints(route);
    if (&route == &core::PrimaryRoute) core::CurrentWaypointIndex = 0;
    RouteLoadState = true;
    route.loadPending = 0;
    route.name[0] = '\0';
    route.name2[0] = '\0';
    route.state = kRouteDrawing;
    ForgetEnteredRoutePassword(*this);
    btnDrawRt->setChecked(true);
    for (QToolButton* b : {BearingBtn, BearingBtn2}) b->setChecked(false);
    PaintOverlay(false);
}

void TForm1::RtDrawPlusExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    core::R_typ& route = *core::ActiveRoute;
    if (sender != nullptr && route.state == kRouteDrawing) {
        btnDrawPlusRt->setChecked(true);
        return RtOkExecute(sender);
    }
    if (route.routeId == 0 || route.count < 1) {
        btnDrawPlusRt->setChecked(false);
        return;  // nothing to continue
    }
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    for (QToolButton* b : {AutoBtn, AutoBtn2}) b->setChecked(false);
    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    if (route.routeId != kRouteNotStored) ReloadFromStore(*this, route);
    const core::WP_typ& last = route.waypoints[route.count - 1];
    if (MapBoxView != nullptr) MapBoxView->SetCenter({last.lon, last.lat});
    route.state = kRouteDrawing;
    // The next click adds the waypoint after the last one.
    s.DrawPointIndex = route.count;
    s.RubberBandOrigin = {-10000, -10000};
    s.FirstPointGeo = {last.lon, last.lat};
    RememberedCount = route.count;
    btnDrawPlusRt->setChecked(true);
    if (WpDlg && !WpDlg->isHidden()) WpDlg->UpdateRoute(true);
    PaintOverlay(false);
    ApplyDisplaySettings();
    RoutePanel->show();
    ArrangeDataPanels(0);
}

// ---- Finish ----

void TForm1::RtOkExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    core::R_typ& route = *core::ActiveRoute;
    RoutePanel->hide();
    ArrangeDataPanels(0);
    // Options shown by the route library are finished first and use up the press: the route, the
    // tools and the bar stay as they are until the next one.
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(*this); library && library->FinishShownOptions()) return;
    // With a tool active, this press releases the tools and leaves the bar open. The next press
    // finds EditToolActive false and hides the bar.
    if (s.EditToolActive) {
        s.EditToolActive = false;
        for (QToolButton* b : {btnDelRt, btnDrawRt, btnDrawPlusRt, btnChangeRt}) b->setChecked(false);
        s.ObjectDeleteMode = 0;
        s.ObjectSelectKind = 0;
        ReleaseRoutePick(*RouteBar);
        if (auto* index = findChild<RouteIndexTool*>("RouteIndexTool")) index->Release();
        s.MovedWaypoint = -1;
        s.DrawPointIndex = 0;
    } else {
        RouteBar->hide();
        LayoutPanels();
        // The main route buttons go up only when neither the active nor the primary route is
        // loaded, so they stay down while a route remains.
        if (route.routeId == 0 && core::PrimaryRoute.routeId == 0)
            for (QToolButton* b : {RouteBtn, RouteBtn2}) b->setChecked(false);
    }
    // An edited route held only in memory is simply selected again: there is nothing to read back,
    // and neither the waypoint minimum nor the route check is applied.
    if (route.state == kRouteEditing && route.routeId == kRouteNotStored) {
        route.state = kRouteSelected;
        PaintOverlay(false);
    } else if (route.state == kRouteDrawing || route.state == kRouteEditing) {
        // With two waypoints the route is kept and checked; with one it is deleted from the store,
        // if it was there, and its slot is emptied.
        if (route.count >= kMinimumRouteWaypoints) {
            // A route drawn without the store (id 0) keeps its points in memory.
            if (route.routeId == 0) route.routeId = kRouteNotStored;
            else ReloadFromStore(*this, route);
            route.state = kRouteSelected;
            StartRouteCheck();
        } else {
            // A route needs two waypoints: a shorter one is removed from the store.
            if (route.routeId != 0 && route.routeId != kRouteNotStored)
                if (MarinerObjects* mariners = MarinerObjectStore(); mariners != nullptr && mariners->open)
                    mariners->store.DeleteObject(objects::kKindRoute, route.routeId);
            if (&route == &core::PrimaryRoute) DropLibraryRoute(*this);
            route.routeId = 0;
            route.alternatives.clear();
            ClearWaypoints(route);
            route.state = kRouteIdle;
        }
        if (WpDlg && !WpDlg->isHidden()) WpDlg->UpdateRoute(true);
    }
    RememberedCount = 0;
    ApplyDisplaySettings();
    PaintOverlay(false);
}

// Each call takes one off the countdown while the bar is open and idle. An active tool, a pressed
// index tool or an open waypoint dialog puts it back to 60, so the full time runs again once they
// are done.
void TForm1::CountDownRouteBar()
{
    if (RouteBar->isHidden() || ChartClicks == nullptr) return;
    const auto* index = findChild<RouteIndexTool*>("RouteIndexTool");
    const bool busy = ChartClicks->State.EditToolActive || (index != nullptr && index->Down()) || (WpDlg && !WpDlg->isHidden());
    if (busy) {
        RouteBarIdleCountdown = kRouteBarIdleSeconds;
        return;
    }
    // From 60, the sixtieth idle call in a row gets here. EditToolActive is false by now, so
    // RtOkExecute hides the bar at once instead of first releasing tools. If library options use
    // up that call, the countdown is still at or below 0 and the next idle call tries again.
    if (--RouteBarIdleCountdown <= 0) RtOkExecute(nullptr);
}

}  // namespace korvan::mainwindow
