// The route tool bar: which of the two routes the tools work on, swapping them, deleting the
// edited route, drawing a new route and editing one, dropping unsaved changes, and the Finish
// button that stores the result (a route needs two waypoints) and, pressed again, closes the bar.
// Editing the route the autopilot follows under track control works on a copy in route 2, which
// Finish puts back unless one of its turns cannot be sailed.

#include "mainwindow/TForm1.h"

#include <QCursor>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "alerts/AlarmManager.h"
#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/ScaleSteps.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/route/RouteHelpers.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/routes/EnteredRoutePassword.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/weather/RouteWeatherRefresh.h"
#include "mainwindow/links/chartmanager/ForUserSettings.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/routes/RouteCheckButton.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/routes/RouteHeaderStamp.h"
#include "mainwindow/routes/RouteIndexTool.h"
#include "mainwindow/routes/RouteUndo.h"
#include "mainwindow/toolbars/WindowOpeners.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/list/ObjectTexts.h"
#include "objects/routes/RouteTable.h"
#include "objects/routes/StoredCheckMarks.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/autopilot/TrackLossFlags.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "tides/windows/TTotalTideWin.h"
#include "weatherrouting/RoutingResultFiles.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::clicks::kRouteDrawing;
using chartmanager::clicks::kRouteEditing;
using chartmanager::clicks::kRouteIdle;
using chartmanager::clicks::kRouteNotStored;
using chartmanager::clicks::kRouteSelected;

constexpr int kRouteBarIdleSeconds = 60;
constexpr int kRouteChoiceRoute1 = 1;
constexpr int kRouteChoiceRoute2 = 2;
constexpr int kDeletePickRoute = 2;     // the operator picks the route to delete in the list
constexpr int kPickRoute = 2;           // the chart clicks' object pick: a route from the list
constexpr int kMinimumRouteWaypoints = 2;
constexpr char kTrackMode = 'T';        // the autopilot follows the route
const QPoint kRouteBarPointer{12, 16};  // from the bar's left edge and the top of btnPickRt
const QPoint kClosedBarPointer{45, 420};
constexpr uint32_t kQuestion = vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST;
const char* const kQuestionCaption = "???";
const char* const kStopMonitoringQuestion = "Stop route monitoring?";
const char* const kTrackControlStops = "\nTrack Control will be stopped.";
constexpr int kRouteLockingAutopilot = 4;  // [Setup] tc_ap_type: the autopilot that follows the route itself
const char* const kDeleteRouteQuestion = "Delete the route?";

bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

bool Yes(const std::string& text, const std::string& caption)
{
    return vcl::ShowMessageBox(text, caption, kQuestion) == vcl::IDYES;
}

// The undo of the route bar can bring the route back as it was before `operation`.
void SaveRouteSnapshot(TForm1& form, const char* operation)
{
    if (auto* undo = form.findChild<RouteUndo*>("RouteUndo")) undo->SaveRouteSnapshot(operation);
}

objects::TDbObjWindow* ObjectList(const TForm1& form)
{
    MarinerObjects* mariners = form.MarinerObjectStore();
    return mariners != nullptr ? mariners->objectList.get() : nullptr;
}

void HideObjectList(const TForm1& form)
{
    if (objects::TDbObjWindow* list = ObjectList(form)) list->hide();
}

// The anti-grounding alerts window while it lists a route's check results.
void HideRouteCheckResults(const TForm1& form)
{
    if (form.AlarmDlg != nullptr && form.AlarmDlg->mode != 0) form.AlarmDlg->hide();
}


// Route picking ends: the chart's pick, the list's and the route buttons that opened them.
void LeaveRoutePicking(TForm1& form)
{
    if (form.ChartClicks != nullptr) form.ChartClicks->State.ObjectSelectKind = 0;
    if (MarinerObjects* mariners = form.MarinerObjectStore(); mariners != nullptr && mariners->objectListSide)
        mariners->objectListSide->SetObjectToolBar(objects::kListNothing);
    for (const char* name : {"btnDelRt", "btnPickRt", "btnAddRt"})
        if (auto* button = form.findChild<QToolButton*>(name)) button->setChecked(false);
}

// The list has a route marked that was not taken yet.
bool MarkedRouteWaiting(const objects::TDbObjWindow& list)
{
    return !list.lbListObj->selectedItems().isEmpty() && list.btnSelect->isEnabled();
}

bool TrackControlAvailable() { return core::SettingsBlock.tc_ap_type != sentences::kAutopilotAP80; }

// Finishing an edit of the monitored route's copy: the copy becomes route 1 again, unless one
// of its waypoints has no room for its turn and no stop there, which the autopilot could not
// follow; then the copy stays in route 2 and route 1 is left as the autopilot has it.
void TakeBackEditedCopy(TForm1& form)
{
    form.EditOfMonitoredRoute = false;
    core::R_typ& copy = core::SecondaryRoute;
    core::UpdateRouteFlag(&copy);
    if (copy.turnProblem != 0) return;
    core::PrimaryRoute = copy;
    copy.routeId = 0;
    copy.count = 0;
    copy.state = kRouteIdle;
    form.Rt1Execute(nullptr);
}

// The waypoint table's "Edit wayp." box follows the route bar's edit: checked when an edit
// starts, cleared when it is finished; a finished edit moves the grid off the position columns
// and off the remarks onto the speed.
void ShowTableEditing(const TForm1& form, bool editing)
{
    objects::TWpDlg* table = form.WpDlg.get();
    if (table == nullptr || table->isHidden()) return;
    const int column = table->Grid->Col();
    const int row = std::max(table->Grid->Row(), 1);
    table->ckEditWp->setChecked(editing);
    table->ckEditWpClick(table->ckEditWp);
    if (!editing && column >= objects::kColSpeed && column != objects::kColRemarks) table->Grid->FocusCell(column, row);
}

}  // namespace

void RefreshRouteMonitorPanel(TForm1& form) { form.RouteMonitoringWork().Monitor().MutableState().ShownEtaWaypoint = -1; }

void NoteRouteChanged(TForm1& form)
{
    form.ActiveRouteChanged = true;
    loop::RequestOverlayRepaint();
    RefreshEtaListWhenShown(form);
}

void ClearWaypoints(core::R_typ& route)
{
    for (core::WP_typ& wp : route.waypoints) wp = core::WP_typ{};
    route.count = 0;
    route.extraCount = 0;
}

// ---- Shared steps ----

bool ReloadFromStore(TForm1& form, core::R_typ& route, bool forward)
{
    MarinerObjects* mariners = form.MarinerObjectStore();
    if (mariners == nullptr || !mariners->open || route.routeId == 0 || route.routeId == kRouteNotStored) return false;
    const int32_t id = route.routeId;
    ClearWaypoints(route);
    objects::RouteLoadOptions options = objects::StationRouteLoadOptions();
    options.forward = forward;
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

void TakeStoredRoute(TForm1& form, core::R_typ& route, int32_t id)
{
    ClearWaypoints(route);
    route.routeId = id;
    route.state = 0;
    if (!ReloadFromStore(form, route)) route.loadPending = 1;
}

// Track control that follows the route (tc_ap_type 4), engaged and still steering: it stops
// with route monitoring.
bool TrackControlStopsWithMonitoring()
{
    const alerts::AlarmManager* manager = alerts::TheAlarmManager;
    return core::IniGlobals.TrackControlEnabled && core::SettingsBlock.tc_ap_type == kRouteLockingAutopilot &&
           sentences::TrackModeCountdown > 0 && !sentences::TrackPositionLost.load() &&
           !(manager != nullptr && manager->IsAlertActive(sentences::kAlertTrackControlStopped));
}

// The question names the route it stops and says when track control ends with it.
bool StopMonitoringAgreed(TForm1& form)
{
    RouteMonitoring& monitoring = form.RouteMonitoringWork();
    if (!monitoring.Monitor().State().RouteMonitoringOn) return true;
    form.PointAtMessageBoxes();
    const bool trackControl = TrackControlStopsWithMonitoring();
    std::string text = form::LanguageText(form::kTextStopMonitoring, kStopMonitoringQuestion);
    if (trackControl) text += kTrackControlStops;
    const core::R_typ* route = core::ActiveRoute != nullptr ? core::ActiveRoute : &core::PrimaryRoute;
    if (!Yes(text, route->name)) {
        // The route tool that asked lets go: the monitored route stays.
        for (const char* name : {"btnDrawRt", "btnPickRt", "btnAddRt"})
            if (auto* button = form.findChild<QToolButton*>(name)) button->setChecked(false);
        return false;
    }
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager; trackControl && manager != nullptr)
        manager->ClearTrackControlAlerts();
    monitoring.StopRouteMonitoring();
    return true;
}

bool StopRouteMonitoringAsked(TForm1& form)
{
    if (!StopMonitoringAgreed(form)) return false;
    if (form.MapBoxView != nullptr) form.MapBoxView->ClearRouteCheckResults(0);
    return true;
}

void StopRouteMonitoringSilently(TForm1& form)
{
    RouteMonitoring& monitoring = form.RouteMonitoringWork();
    if (monitoring.Monitor().State().RouteMonitoringOn) monitoring.StopRouteMonitoring();
    if (form.MapBoxView != nullptr) form.MapBoxView->ClearRouteCheckResults(0);
}

// ---- Opening and closing ----

void TForm1::RouteExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    HideObjectList(*this);
    ResetDataFunctionState();
    UpdateDataCopyOptions();
    if (RouteBar->isHidden()) {
        for (QToolButton* b : {RouteBtn, RouteBtn2}) b->setChecked(true);
        if (Shown(SymbBar)) {
            btnSyOk->setChecked(true);
            SyOkExecute(nullptr);
            SymbBar->hide();
            SymbSelection->hide();
            SymbSelBtn->setChecked(false);
        }
        if (Shown(LineBar)) {
            btnLiOk->setChecked(true);
            LiOkExecute(nullptr);
            LineBar->hide();
        }
        RouteBarIdleCountdown = kRouteBarIdleSeconds;
        RouteBar->show();
        RouteBar->raise();
        LayoutPanels();
        if (const auto* pick = RouteBar->findChild<QToolButton*>("btnPickRt"))
            QCursor::setPos(RouteBar->mapToGlobal(QPoint(kRouteBarPointer.x(), pick->y() + kRouteBarPointer.y())));
        s.EditToolActive = false;
        if (!RouteMonitoringWork().Monitor().State().RouteMonitoringOn && core::PrimaryRoute.routeId != 0) NoteRouteChanged(*this);
        SwitchQueryToolOff();
        RecolorImageLists(kRouteImageKind);
        s.ObjectDeleteMode = 0;
        s.ObjectSelectKind = 0;
        btnR1->setChecked(core::ActiveRoute != &core::SecondaryRoute);
        btnR2->setChecked(core::ActiveRoute == &core::SecondaryRoute);
    } else {
        s.EditToolActive = false;
        core::ActiveRoute->loadPending = 0;
        if (core::ActiveRoute == &core::SecondaryRoute) Rt1Execute(nullptr);
        bool keepOpen = false;
        if (core::SecondaryRoute.routeId != 0) {
            // Route 2 is only unloaded; the bar stays.
            core::SecondaryRoute.routeId = 0;
            core::SecondaryRoute.state = kRouteIdle;
            core::SecondaryRoute.loadPending = 0;
            ClearWaypoints(core::SecondaryRoute);
            keepOpen = true;
        } else if (core::PrimaryRoute.routeId != 0 && !StopMonitoringAgreed(*this)) {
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
    LeaveRoutePicking(*this);
    UpdateDataCopyOptions();
    HideRouteCheckResults(*this);
}

// ---- Route choice and swap ----

namespace {

// The weather-routing request of a stored route goes with it: its request and response files in
// the Routing folder (missing ones are no error).
void DeleteRoutingRequestOf(objects::TDbObj& store, int32_t routeId)
{
    objects::ObjectTexts texts;
    if (!objects::ReadObjectTexts(store, routeId, texts) || texts.routingName.empty()) return;
    const std::filesystem::path folder = win::ProgramPath("Routing");
    for (const char* extension : {".req", ".rsp"}) {
        const std::optional<std::filesystem::path> file = weatherrouting::RoutingResultFile(folder, texts.routingName, extension);
        std::error_code ec;
        if (file && !std::filesystem::remove(*file, ec) && ec)
            win::LogError("TForm1::RtDelExecute", "cannot delete " + file->string() + ": " + ec.message());
    }
}

// Route 1 or route 2 becomes the one the tools work on.
void ChooseRoute(TForm1& form, int choice)
{
    if (form.WpDlg) form.WpDlg->hide();
    core::ActiveRoute = choice == kRouteChoiceRoute2 ? &core::SecondaryRoute : &core::PrimaryRoute;
    form.btnR1->setChecked(choice == kRouteChoiceRoute1);
    form.btnR2->setChecked(choice == kRouteChoiceRoute2);
    HideRouteCheckResults(form);
    form.RouteBarIdleCountdown = kRouteBarIdleSeconds;
    if (form.MapBoxView != nullptr) form.MapBoxView->SetCheckedRoute(choice);
}

// With the route library enabled, an open object list goes back to picking routes: its library
// tab is offered with route 1 only.
void ReturnObjectListToRoutes(TForm1& form)
{
    MarinerObjects* mariners = form.MarinerObjectStore();
    if (!form.RouteMonitoringWork().Library().Enabled || mariners == nullptr || !mariners->objectList ||
        !mariners->objectList->isVisible())
        return;
    mariners->ShowObjectList(objects::kListRoutes);
    form.PaintOverlay(false);
}

}  // namespace

void TForm1::Rt1Execute(QObject*)
{
    ChooseRoute(*this, kRouteChoiceRoute1);
    if (weatherrouting::SWRoutingManagerInstance && weatherrouting::SWRoutingDlg()) weatherrouting::SWRoutingDlg()->SelectRoute(1);
    ReturnObjectListToRoutes(*this);
}

void TForm1::Rt2Execute(QObject*)
{
    ChooseRoute(*this, kRouteChoiceRoute2);
    if (weatherrouting::SWRoutingManagerInstance && weatherrouting::SWRoutingDlg()) weatherrouting::SWRoutingDlg()->SelectRoute(2);
    ReturnObjectListToRoutes(*this);
}

void TForm1::RtSwapExecute(QObject*)
{
    if (WpDlg) WpDlg->hide();
    RouteMonitoring& monitoring = RouteMonitoringWork();
    if (monitoring.Monitor().State().RouteMonitoringOn) {
        PointAtMessageBoxes();
        if (!Yes(form::LanguageText(form::kTextStopMonitoring, kStopMonitoringQuestion), kQuestionCaption)) return;
    }
    RefreshRouteMonitorPanel(*this);
    HideRouteCheckResults(*this);
    if (MapBoxView != nullptr) {
        MapBoxView->BeginUpdate();
        MapBoxView->SwapRouteCheckResults();
        MapBoxView->EndUpdate();
    }
    if (core::ActiveRoute == &core::SecondaryRoute) Rt1Execute(nullptr);
    // Waypoints with their remarks and every header field change places.
    std::swap(core::PrimaryRoute, core::SecondaryRoute);
    // The alerts window's check results go with their routes.
    if (AlarmDlg != nullptr) AlarmDlg->SwapRouteResults();
    if (WpPanel != nullptr) WpPanel->hide();
    // The route highlight follows the shown panels and windows.
    if (root_ && root_->UserSettings()) root_->UserSettings()->RefreshDangerHighlight();
    PaintOverlay(false);
    monitoring.Monitor().MutableState().RouteMonitoringOn = false;
    // The routing window's slots go with their routes.
    if (weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg()) routing->SwapRoutes();
    LoadRouteRoutingData();
    // The new primary route is loaded for monitoring (its own rules decide whether it runs).
    if (core::PrimaryRoute.routeId != 0) monitoring.StartMonitoringLoadedRoute();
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
    if (route.routeId != 0) {
        MarinerObjects* mariners = MarinerObjectStore();
        objects::TDbObjWindow* list = mariners != nullptr ? mariners->objectList.get() : nullptr;
        const bool listShown = list != nullptr && list->isVisible();
        const bool yes = Yes(form::LanguageText(form::kTextDeleteRoute, kDeleteRouteQuestion), route.name);
        if (yes) {
            SaveRouteSnapshot(*this, "delete");
            if (route.routeId != kRouteNotStored && mariners != nullptr && mariners->open) {
                DeleteRoutingRequestOf(mariners->store, route.routeId);
                mariners->store.DeleteObject(objects::kKindRoute, route.routeId);
            }
            if (core::IniGlobals.last_sel_r1_route == route.routeId) core::IniGlobals.last_sel_r1_route = 0;
        }
        // A route picked in the open object list leaves the editor also on a No: the pick ends.
        if (yes || listShown) {
            if (&route == &core::PrimaryRoute) DropLibraryRoute(*this);
            route.routeId = 0;
            route.alternatives.clear();
            route.drawnScaleStep = -1;
            RememberedCount = 0;
            route.state = kRouteIdle;
            ClearWaypoints(route);
            if (&route == &core::PrimaryRoute) {
                RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;
                RefreshRouteMonitorPanel(*this);
            }
            LoadRouteRoutingData();
            sentences::TrackModeCountdown = 0;  // no track-control output for the route gone
            if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
            PaintOverlay(false);
            RefreshWeatherWindowRoutes();
            ApplyDisplaySettings();
        }
        btnDelRt->setChecked(false);
        s.ObjectDeleteMode = 0;
        if (listShown && list->isVisible()) {
            list->lbListObj->clearSelection();
            list->btnOKClick();
        }
        s.EditToolActive = false;
        return;
    }
    // No stored route: the route to delete is picked in the object list, then Delete again. A
    // press while that list is open confirms it, as its OK does: a route marked is taken and the
    // pick ends.
    if (objects::TDbObjWindow* list = ObjectList(*this);
        list != nullptr && list->isVisible() && s.ObjectDeleteMode == kDeletePickRoute) {
        list->btnOKClick();
        return;
    }
    s.ObjectDeleteMode = kDeletePickRoute;
    route.loadPending = 0;
    if (auto* openers = findChild<WindowOpeners*>("WindowOpeners")) openers->RtSelectExecute(nullptr);
}

void TForm1::btnRtBackExecute(QObject*)
{
    core::R_typ& route = *core::ActiveRoute;
    if (&route == &core::PrimaryRoute && !StopMonitoringAgreed(*this)) return;
    // The id stays: the route is read again from the store.
    ClearWaypoints(route);
    route.state = kRouteIdle;
    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    RouteLoadState = !RouteLoadState;
    // The check results were those of the dropped changes: the check is to run again.
    if (auto* check = findChild<RouteCheckButton*>(QStringLiteral("RouteCheckButton"))) check->ForgetChosenRouteResults();
    if (ReloadFromStore(*this, route)) route.state = kRouteSelected;
    else route.loadPending = 1;
    if (&route == &core::PrimaryRoute) RefreshRouteMonitorPanel(*this);
    // Route monitoring has stopped for the primary route and its activation starts the track
    // join afresh, so no wait count of the route monitor is set here.
    NoteRouteChanged(*this);
    PaintOverlay(false);
    RouteBarIdleCountdown = kRouteBarIdleSeconds;
}

void TForm1::RtCalcExecute(QObject*)
{
    if (!WpDlg) return;
    WpDlg->setVisible(WpDlg->isHidden());
    btnCalcRt->setChecked(!WpDlg->isHidden());
}

// ---- Drawing and editing ----

void TForm1::RtEditExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    if (core::ActiveRoute->state == kRouteEditing) {
        btnChangeRt->setChecked(true);
        return RtOkExecute(sender);
    }
    if (core::ActiveRoute->routeId == 0) {
        btnChangeRt->setChecked(false);
        return;  // nothing to edit
    }
    SaveRouteSnapshot(*this, "edit");
    if (TrackControlAvailable()) {
        // The autopilot keeps the route it follows while a copy of it is edited in route 2.
        if (core::ActiveRoute == &core::PrimaryRoute && RouteMonitoringWork().Monitor().State().RouteMonitoringOn &&
            sentences::AutopilotModeLetter == kTrackMode) {
            core::SecondaryRoute = core::PrimaryRoute;
            EditOfMonitoredRoute = true;
            Rt2Execute(nullptr);
        }
        btnApTrack->setEnabled(false);
    }
    core::R_typ& route = *core::ActiveRoute;
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    s.MovedWaypoint = s.TurnDragWaypoint = -1;
    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    RememberedCount = route.count;
    if (route.routeId != kRouteNotStored) ReloadFromStore(*this, route);
    ForgetEnteredRoutePassword(*this);
    route.state = kRouteEditing;
    btnChangeRt->setChecked(true);
    if (WpDlg && !WpDlg->isHidden()) WpDlg->UpdateRoute(true);
    ShowTableEditing(*this, true);
    PaintOverlay(false);
}

void TForm1::RtDrawExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    core::R_typ& route = *core::ActiveRoute;
    if (sender != nullptr && route.state == kRouteDrawing) return RtOkExecute(sender);
    if (&route == &core::PrimaryRoute && !StopMonitoringAgreed(*this)) {
        btnDrawRt->setChecked(false);
        return;
    }
    // A route being drawn has no tide window yet.
    if (tides::windows::TTotalTideWin* tideWindow = tides::windows::TotalTideWin()) tideWindow->ClearSelectedSafeWindow();
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    for (QToolButton* b : {AutoBtn, AutoBtn2}) b->setChecked(false);
    s.ObjectDeleteMode = 0;
    s.ObjectSelectKind = 0;
    s.DrawPointIndex = 0;
    s.MovedWaypoint = s.TurnDragWaypoint = -1;
    s.RubberBandOrigin = {-10000, -10000};
    RememberedCount = 0;
    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    if (&route == &core::PrimaryRoute) DropLibraryRoute(*this);
    route.routeId = 0;
    route.alternatives.clear();
    route.drawnScaleStep = -1;
    ClearWaypoints(route);
    LoadRouteRoutingData();
    if (&route == &core::PrimaryRoute) core::CurrentWaypointIndex = 0;
    RouteLoadState = true;
    route.loadPending = 0;
    route.name[0] = '\0';
    route.name2[0] = '\0';
    route.state = kRouteDrawing;
    ForgetEnteredRoutePassword(*this);
    btnDrawRt->setChecked(true);
    // The waypoint table shows the new route's one empty row.
    if (WpDlg && !WpDlg->isHidden()) {
        WpDlg->Grid->SetRowCount(2);
        for (int column = 0; column < objects::kGridColumns; ++column) WpDlg->Grid->SetCells(column, 1, QString());
        WpDlg->Grid->SetRow(1);
    }
    for (QToolButton* b : {BearingBtn, BearingBtn2}) b->setChecked(false);
    PaintOverlay(false);
    RefreshWeatherWindowRoutes();
    ApplyDisplaySettings();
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
    if (tides::windows::TTotalTideWin* tideWindow = tides::windows::TotalTideWin()) tideWindow->ClearSelectedSafeWindow();
    SaveRouteSnapshot(*this, "continue draw");
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    for (QToolButton* b : {AutoBtn, AutoBtn2}) b->setChecked(false);
    // The chart goes to the route's end at the scale it was drawn at.
    const core::WP_typ& end = route.waypoints[route.count - 1];
    if (MapBoxView != nullptr) {
        MapBoxView->BeginUpdate();
        MapBoxView->SetCenter({end.lon, end.lat});
        MapBoxView->EndUpdate();
    }
    if (route.drawnScaleStep >= 0 && route.drawnScaleStep <= chartmanager::kLastScaleStep) {
        Scales.ScaleStep = ScaleIndex = route.drawnScaleStep;
        if (ScalesConnected()) {
            SetScaleStep(false);
            ShowDisplayedScale();
        }
    }
    // The check panel's stretch is picked again on the changed route.
    pnChkWp->hide();
    LayoutPanels();
    if (ChkWp != nullptr) ChkWp->FromPoint = ChkWp->ToPoint = chartmanager::clicks::kCheckEndNone;

    if (MapBoxView != nullptr) MapBoxView->ClearRouteCheckResults(0);
    s.MovedWaypoint = -1;
    if (route.routeId != kRouteNotStored) ReloadFromStore(*this, route);
    route.state = kRouteDrawing;
    const core::WP_typ& last = route.waypoints[std::max(route.count - 1, 0)];
    LastWaypointPosition = {last.lon, last.lat};
    // The next click adds the waypoint after the last one.
    s.DrawPointIndex = route.count;
    s.RubberBandOrigin = {-10000, -10000};
    s.FirstPointGeo = LastWaypointPosition;
    RememberedCount = route.count;
    btnDrawPlusRt->setChecked(true);
    if (WpDlg && !WpDlg->isHidden()) WpDlg->UpdateRoute(true);
    ShowTableEditing(*this, true);
    PaintOverlay(false);
    RefreshWeatherWindowRoutes();
    ApplyDisplaySettings();
    RoutePanel->show();
    ArrangeDataPanels(0);
}

// ---- Activation ----

void TForm1::btnActivateClick(QObject*)
{
    StartRouteCheck();
    RouteMonitoringWork().RequestActivation();
}

// ---- Finish ----

void TForm1::RtOkExecute(QObject* sender)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    if (EditOfMonitoredRoute) TakeBackEditedCopy(*this);
    core::R_typ& route = *core::ActiveRoute;
    RoutePanel->hide();
    ArrangeDataPanels(0);
    // A route marked in the list while picking is taken, and the pick ends there; the bar stays
    // for the next press.
    objects::TDbObjWindow* list = ObjectList(*this);
    if (s.ObjectSelectKind == kPickRoute && list != nullptr && MarkedRouteWaiting(*list)) {
        list->btnSelectClick();
        LeaveRoutePicking(*this);
        s.EditToolActive = false;
        list->hide();
        PaintOverlay(false);
        return;
    }
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(*this); library && library->FinishShownOptions()) return;
    PaintOverlay(false);
    // A route taken with the list's Select (which releases the edit tool) ends the pick as well:
    // the next Select opens the list again.
    if (s.ObjectSelectKind == kPickRoute) LeaveRoutePicking(*this);
    if (s.EditToolActive) {
        s.EditToolActive = false;
        // Waypoints added at the end, or index lines edited: the stored route is stamped now.
        auto* indexTool = findChild<RouteIndexTool*>("RouteIndexTool");
        if (btnDrawPlusRt->isChecked() && route.state == kRouteDrawing)
            StampRouteHeader(*this, route, RouteHeaderCounts::Zeroed);
        else if (indexTool != nullptr && indexTool->Down())
            StampRouteHeader(*this, route, RouteHeaderCounts::Kept);
        for (QToolButton* b : {btnDelRt, btnDrawRt, btnDrawPlusRt, btnChangeRt}) b->setChecked(false);
        s.ObjectDeleteMode = 0;
        LeaveRoutePicking(*this);
        if (indexTool != nullptr) indexTool->Release();
        s.MovedWaypoint = -1;
        s.DrawPointIndex = 0;
        ShowTableEditing(*this, false);
        if (list != nullptr && list->isVisible() && !MarkedRouteWaiting(*list)) list->hide();
    } else {
        RouteBar->hide();
        LayoutPanels();
        if (sender != nullptr) QCursor::setPos(kClosedBarPointer);
        if (route.routeId == 0 && core::PrimaryRoute.routeId == 0)
            for (QToolButton* b : {RouteBtn, RouteBtn2}) b->setChecked(false);
    }
    // A drawn route's stored points take up the marks its waypoints carry now.
    if (route.state == kRouteDrawing)
        if (MarinerObjects* mariners = MarinerObjectStore(); mariners != nullptr && mariners->open)
            objects::StoreRouteCheckMarks(mariners->store, route, s.RouteForward, std::nullopt);
    if (route.state == kRouteEditing && route.routeId == kRouteNotStored) {
        // A route kept only in memory is taken up as it is, and the finish ends there: the
        // route generation window it may have come from stays open.
        route.state = kRouteSelected;
        RefreshRouteMonitorPanel(*this);
        LoadRouteRoutingData();
        NoteRouteChanged(*this);
        PaintOverlay(false);
        return;
    }
    if (route.state == kRouteDrawing || route.state == kRouteEditing) {
        if (route.state == kRouteEditing) StampRouteHeader(*this, route, RouteHeaderCounts::WaypointCount);
        if (route.count >= kMinimumRouteWaypoints) {
            // A route drawn without the store (id 0) keeps its points in memory.
            if (route.routeId == 0) route.routeId = kRouteNotStored;
            else ReloadFromStore(*this, route);
            route.state = kRouteSelected;
            // The finished route's turns and legs, which its table, report and timing add up
            // (a generated route was stored point by point, without them). Its check starts at
            // once, paced by the check's own countdown alone.
            core::ComputeRouteGeometry();
            NoteRouteChanged(*this);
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
    // The route generation window goes with the finish (the route it made stays as it is).
    if (auto* generation = ProgramWindow<routeexchange::TCRoutesDlg>(); Shown(generation)) generation->hide();
    // The finished or chosen routes' weather routing results.
    LoadRouteRoutingData();
    RefreshRouteMonitorPanel(*this);
    ApplyDisplaySettings();
    HideObjectList(*this);
    PaintOverlay(false);
}

void TForm1::CountDownRouteBar()
{
    if (RouteBar->isHidden() || ChartClicks == nullptr) return;
    const auto* index = findChild<RouteIndexTool*>("RouteIndexTool");
    // An edit, the index-line tool, the waypoint table, the alert window or the route generation
    // window in use keeps the bar open.
    const bool busy = ChartClicks->State.EditToolActive || (index != nullptr && index->Down()) || Shown(WpDlg.get()) ||
                      Shown(AlarmDlg) || Shown(ProgramWindow<routeexchange::TCRoutesDlg>());
    if (busy) {
        RouteBarIdleCountdown = kRouteBarIdleSeconds;
        return;
    }
    if (--RouteBarIdleCountdown <= 0) RtOkExecute(nullptr);
}

}  // namespace korvan::mainwindow
