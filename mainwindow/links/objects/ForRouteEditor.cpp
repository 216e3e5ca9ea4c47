#include "mainwindow/links/objects/ForRouteEditor.h"

#include <QCursor>
#include <QDateTime>
#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Objinspctor.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/routes/EnteredRoutePassword.h"
#include "chartmanager/clicks/ChartClickNeeds.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "tides/windows/TTotalTideWin.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/routes/RouteNamePanel.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/links/weather/WeatherGraphFromChart.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"
#include "objects/routes/RouteTable.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/Units.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/input/InputReading.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
// The chart clicks' MouseLocation while the pointer is over the waypoint table (0: over the chart).
constexpr int32_t kPointerOverWaypointTable = 2;
// 1 January 1970 as a date-time value (days since 30 December 1899).
constexpr double kUnixEpochDays = 25569.0;
// [Setup] tc_ap_type of the track-control autopilot whose sessions lock the routes.
constexpr int kRouteLockingAutopilot = 4;
// The safety field of a stored route counts 100 more while the non-ENC check is off.
constexpr int16_t kWithoutWorldCheck = 100;
// Ten-second runs from a route change to the route's LST copy.
constexpr int kRouteChangeExportTicks = 6;
// The route editor's warning while no language file has filled its text.
constexpr const char* kTurnRadiusWarning = "The turn radius is smaller than track control allows.";
using chartmanager::clicks::kRouteEditing;
using chartmanager::clicks::kRouteNotStored;

bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }
}  // namespace

// Route monitoring's progress counts only for the route it follows while it runs: any other
// route, or one whose monitoring has ended, is reckoned from its first waypoint, reached now.
bool ProgramForRouteEditorOfWindow::MonitoredRouteActive() const
{
    return core::ActiveRoute == &core::PrimaryRoute && form_.RouteMonitoringWork().Monitor().State().RouteMonitoringOn;
}

int32_t ProgramForRouteEditorOfWindow::CurrentWaypoint() const
{
    return MonitoredRouteActive() ? core::CurrentWaypointIndex : 0;
}

double ProgramForRouteEditorOfWindow::DistToCurrentWaypointNm() const
{
    return MonitoredRouteActive() ? form_.DistanceToCurrentWaypointNm() : 0.0;
}

int64_t ProgramForRouteEditorOfWindow::StationTimeUtc() const { return QDateTime::currentSecsSinceEpoch(); }

double ProgramForRouteEditorOfWindow::NowDays() const {
    const QDateTime now = QDateTime::currentDateTime();
    const double localSeconds = double(now.toMSecsSinceEpoch()) / 1000.0 + now.offsetFromUtc();
    return kUnixEpochDays + localSeconds / 86400.0;
}

int32_t ProgramForRouteEditorOfWindow::TimeZoneSteps() const { return core::SettingsBlock.time_zone; }

bool ProgramForRouteEditorOfWindow::TrackControlConfigured() const { return core::IniGlobals.TrackControlEnabled; }

bool ProgramForRouteEditorOfWindow::TrackControlEngaged() const
{
    return core::IniGlobals.TrackControlEnabled && core::SettingsBlock.tc_ap_type == kRouteLockingAutopilot &&
           sentences::TrackModeCountdown > 0;
}

bool ProgramForRouteEditorOfWindow::RouteForward() const
{
    return form_.ChartClicks == nullptr || form_.ChartClicks->State.RouteForward;
}

int16_t StoredSafetyCodingOf(const TForm1& form)
{
    const bool worldCheck = form.ckWorldCheck != nullptr && form.ckWorldCheck->isChecked();
    return int16_t(core::SettingsBlock.safety + (worldCheck ? 0 : kWithoutWorldCheck));
}

int16_t ProgramForRouteEditorOfWindow::StoredSafetyCoding() const { return StoredSafetyCodingOf(form_); }

int32_t ProgramForRouteEditorOfWindow::MinTurnRadiusTc() const { return core::SettingsBlock.tc_radius_min; }

ce::GeoPoint ProgramForRouteEditorOfWindow::ChartCursorPosition() const { return form_.ChartCursorPosition(); }

void ProgramForRouteEditorOfWindow::PlaceChartCursor(const ce::GeoPoint& position)
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.CursorGeo = position;
}

ce::GeoPoint ProgramForRouteEditorOfWindow::OwnShipPosition() const {
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    if (!own.known || own.latitudeDeg >= 90.0) return {};
    return ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
}

void ProgramForRouteEditorOfWindow::RouteChanged()
{
    form_.ActiveRouteChanged = true;
    if (routeExport_ != nullptr) routeExport_->Start(kRouteChangeExportTicks);
    else win::Trace("ProgramForRouteEditorOfWindow::RouteChanged", "no route export countdown before the store opens");
    RouteRecalculated();
}

void ProgramForRouteEditorOfWindow::RouteRecalculated()
{
    loop::RequestOverlayRepaint();
    RefreshEtaListWhenShown(form_);
    TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form_);
    if (Shown(form_.pnChkWp)) form_.UpdateRouteCheckPanel(-1, -1);
    else form_.txWpEtaClick(false);  // the ETA fields relabelled
    if (tide != nullptr) tide->UpdateWaypointTideWindow();
}

void ProgramForRouteEditorOfWindow::RefreshSafeTideWindows()
{
    // The safe-tide page, when it is the one shown.
    if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form_)) tide->RefreshSafePage();
}

void ProgramForRouteEditorOfWindow::RouteWeatherFollows(int route)
{
    WeatherGraphBeforeRouteUpdate();
    weather::TWeatherDlg2* window = weather::WeatherDlg2();
    double forecastTime = 0;
    if (window != nullptr && window->isVisible() && form_.RouteBtn != nullptr && form_.RouteBtn->isChecked() &&
        form_.WpDlg != nullptr && form_.WeatherManager != nullptr && form_.WeatherManager->GetCurrentTime(&forecastTime) >= 0) {
        form_.WpDlg->Table().RoutePositionAtTime(objects::kBothRoutes, forecastTime);
        window->UpdateRouteWeather();
        loop::RequestOverlayRepaint();
    }
    WeatherGraphAfterRouteUpdate(route);
}

void ProgramForRouteEditorOfWindow::RepaintOverlay() { loop::RequestOverlayRepaint(); }

void ProgramForRouteEditorOfWindow::WaypointDeleted(int slot)
{
    if (core::ActiveRoute != &core::PrimaryRoute) return;  // monitoring follows the primary route
    routemonitor::RouteMonitorState& state = form_.RouteMonitoringWork().Monitor().MutableState();
    if (slot >= state.ToWaypoint) return;
    --state.ToWaypoint;
    core::CurrentWaypointIndex = state.ToWaypoint;
}

void ProgramForRouteEditorOfWindow::WarnTurnRadiusBelowMinimum()
{
    vcl::ShowMessageBox(form::LanguageText(form::kTextRouteEditorWarning, kTurnRadiusWarning), "Warning !",
                        vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
}

void ProgramForRouteEditorOfWindow::WaypointStopChanged()
{
    if (!MonitoredRouteActive()) return;
    routemonitor::RouteMonitor& monitor = form_.RouteMonitoringWork().Monitor();
    routemonitor::RouteMonitorState& state = monitor.MutableState();
    const int32_t next = monitor.NextValidWaypoint(core::PrimaryRoute);
    if (next == state.EtaWaypoint) return;
    state.EtaWaypoint = next;
    state.ShownEtaWaypoint = -1;  // the route texts follow at the next pass
    loop::RequestOverlayRepaint();
}

bool MainWindowForRouteEditorOfWindow::RouteEditButtonDown() const
{
    for (const QToolButton* b : {form_.btnDrawRt, form_.btnDrawPlusRt, form_.btnChangeRt})
        if (b != nullptr && b->isChecked()) return true;
    return false;
}

void MainWindowForRouteEditorOfWindow::WaypointTableButtonUp()
{
    if (form_.btnCalcRt != nullptr) form_.btnCalcRt->setChecked(false);
}

// The windows at the chart's bottom make room for the route editor, or take it back: the
// anti-grounding window stands right above the shown editor's frame, and goes back to its own
// place at the bottom when the editor hides.
void MainWindowForRouteEditorOfWindow::WaypointWindowShownOrHidden()
{
    if (alerts::TAlarmDlg* dlg = form_.AlarmDlg; dlg != nullptr && dlg->isVisible()) {
        if (form_.WpDlg != nullptr && form_.WpDlg->isVisible())
            dlg->move(dlg->x(), form_.WpDlg->frameGeometry().top() - dlg->frameGeometry().height());
        else
            dlg->PlaceAboveWaypointWindow();
        // The chart object inspector beside it keeps its top and height.
        if (chartmanager::TCM93Inspector* inspector = form_.CM93Inspector.get(); inspector != nullptr && inspector->isVisible()) {
            const QRect beside = dlg->geometry();
            inspector->setGeometry(inspector->geometry().left(), beside.top(), inspector->width(), beside.height());
        }
    }
    if (form_.AlarmList != nullptr && form_.AlarmList->isVisible()) form_.AlarmList->UpdateList();
    // The shown tide window stands right above the editor, and on the screen's foot without it.
    if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form_); tide != nullptr) {
        if (tides::windows::TTotalTideWin* window = tide->Window(); window != nullptr && window->isVisible())
            window->move(tide->ShownPosition(window->frameGeometry().size()));
        // The waypoint tide window panel follows the route the editor shows or let go.
        tide->UpdateWaypointTideWindow();
    }
}

std::optional<int> WaypointWindowHeightOf(const TForm1& form)
{
    if (form.WpDlg == nullptr || !form.WpDlg->isVisible()) return std::nullopt;
    return form.WpDlg->height();
}

QRect MainWindowForRouteEditorOfWindow::ChartPanelRect() const {
    if (!form_.MapBox) return {};
    return QRect(form_.MapBox->mapToGlobal(QPoint(0, 0)), form_.MapBox->size());
}

int MainWindowForRouteEditorOfWindow::WeatherGraphWindowHeight() const {
    const weather::TWeatherDlg2* window = weather::WeatherDlg2();
    return window != nullptr && window->isVisible() && window->GraphPageActive ? window->frameGeometry().height() : 0;
}

ce::GeoPoint MainWindowForRouteEditorOfWindow::ChartCentre() const { return ChartViewCentre(); }

ce::GeoPoint ChartViewCentre() {
    const ce::GeoRect& area = core::ChartViewArea;
    const uint32_t span = ce::geo::lonSpan(area.west, area.east);
    return {int32_t(uint32_t(area.west) + span / 2), int32_t((int64_t(area.south) + area.north) / 2)};
}

void MainWindowForRouteEditorOfWindow::SetRouteRefreshRequest(int) { loop::RequestOverlayRepaint(); }

void MainWindowForRouteEditorOfWindow::SetTypingHoldOff(int seconds) { form_.SetTypingHoldOff(seconds); }

// The route bar's Finish, as its button does it.
void MainWindowForRouteEditorOfWindow::FinishRouteEditing() { form_.RtOkExecute(nullptr); }

// The route bar's change-route button pressed.
void MainWindowForRouteEditorOfWindow::StartRouteEditing()
{
    if (form_.btnChangeRt == nullptr) return;
    form_.btnChangeRt->setChecked(true);
    form_.RtEditExecute(form_.btnChangeRt);
}

void MainWindowForRouteEditorOfWindow::RouteDisplayChanged()
{
    loop::RequestOverlayRepaint();
    UpdateHighlightStatus(form_);  // the route lanes count for the route highlight indication
}

void MainWindowForRouteEditorOfWindow::ShowWaypointInformation(int waypoint, int infoNumber)
{
    ShowStoredRouteWaypoint(form_, core::ActiveRoute->routeId, waypoint, infoNumber);
}

void MainWindowForRouteEditorOfWindow::SetKeypadEntryMode(int mode) { form_.MainLoopWork().keypadPress.entryMode = mode; }

void MainWindowForRouteEditorOfWindow::HideObjectInformation()
{
    if (auto* query = form_.findChild<objects::TQueryDlg*>("QueryDlg"); query != nullptr && query->isVisible()) query->hide();
}

std::string ProgramForRouteEditorOfWindow::EnteredRoutePassword() const { return mainwindow::EnteredRoutePassword(form_); }

void MainWindowForRouteEditorOfWindow::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

void MainWindowForRouteEditorOfWindow::PointerOverWaypointTable()
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.MouseLocation = kPointerOverWaypointTable;
}

bool MainWindowForRouteEditorOfWindow::RestoreMonitorInput()
{
    if (!form_.ExternalVideoShown()) return false;
    form_.RestoreMonitorInput();
    return true;
}

void MainWindowForRouteEditorOfWindow::ExecuteFunctionKeyCommand(int functionKey)
{
    const int command = functionKey == 1 ? core::SettingsBlock.F1_sel : core::SettingsBlock.F2_sel;
    form_.MainLoopWork().keyCommands.ExecuteShortcutCommand(unsigned(command));
}

void MainWindowForRouteEditorOfWindow::BringIntoView(const ce::GeoPoint& position, bool movePointer)
{
    chartview::MapView* view = form_.MapBoxView;
    if (view == nullptr || form_.MapBox == nullptr || DraggedWaypoint() >= 0) return;
    if (form_.AutoBtn != nullptr && form_.AutoBtn->isChecked()) return;  // the chart follows own ship
    QPoint pixel;
    if (view->GeoToScreen(position, pixel) && form_.MapBox->rect().contains(pixel)) return;
    const bool moved = view->SetCenter(position);
    if (moved) core::ChartRedrawWatch = 0;
    loop::RequestFullRedraw();
    // Centred, the waypoint comes where the chart's centre is drawn (the view's pixels follow
    // only when it has drawn again).
    if (movePointer && moved) QCursor::setPos(form_.MapBox->mapToGlobal(form_.MapBox->rect().center()));
}

int MainWindowForRouteEditorOfWindow::DraggedWaypoint() const
{
    const int moved = form_.ChartClicks != nullptr ? form_.ChartClicks->State.MovedWaypoint : -1;
    return moved >= 1 ? moved - 1 : -1;
}

// ---- Store writes of the route editor ----

overlay::ObjectStoreWrites* StoreWritesForRouteEditorOfWindow::StoredRouteWrites()
{
    const core::R_typ& route = *core::ActiveRoute;
    if (form_.ChartClicks == nullptr || route.routeId == 0 || route.routeId == kRouteNotStored) return nullptr;
    return StoreWritesOfClicks(form_, form_.ChartClicks->State);
}

void StoreWritesForRouteEditorOfWindow::Renumber(core::R_typ& route) const
{
    const bool forward = ProgramForRouteEditorOfWindow(form_).RouteForward();
    for (int i = 0; i < route.count; ++i) route.waypoints[i].number = uint16_t(forward ? i : route.count - 1 - i);
}

void StoreWritesForRouteEditorOfWindow::InsertWaypoint(int slot, const ce::GeoPoint& position)
{
    core::R_typ& route = *core::ActiveRoute;
    const int count = route.count;
    bool tableMoved = false;
    if (overlay::ObjectStoreWrites* writes = StoredRouteWrites()) {
        objects_.window.drawing.insertPosition = position;
        // The store counts the point the new one follows in its own order.
        writes->InsertDeleteWaypoint(objects_.window.drawing.routeOrder ? slot : count - slot, true);
        tableMoved = route.state == kRouteEditing;  // the writes move an edited route's table
        if (tableMoved && route.count == count + 1) {
            route.waypoints[slot].lon = position.lon;
            route.waypoints[slot].lat = position.lat;
        }
    }
    if (!tableMoved) objects::InsertWaypointSlot(route, slot, position);
    Renumber(route);
}

void StoreWritesForRouteEditorOfWindow::DeleteWaypoint(int slot)
{
    core::R_typ& route = *core::ActiveRoute;
    bool tableMoved = false;
    if (overlay::ObjectStoreWrites* writes = StoredRouteWrites()) {
        writes->InsertDeleteWaypoint(slot + 1, false);  // counted in the shown order
        tableMoved = route.state == kRouteEditing;
    }
    if (!tableMoved) objects::DeleteWaypointSlot(route, slot);
    Renumber(route);
}

bool StoreWritesForRouteEditorOfWindow::StoreRoutePoint(const ce::GeoPoint& position)
{
    if (form_.ChartClicks == nullptr) return false;
    core::R_typ& route = *core::ActiveRoute;
    const int number = route.count + 1;
    // The stored-point counter rises to the typed point, as a click on the chart raises it.
    form_.ChartClicks->State.DrawPointIndex = number;
    if (!clicks_.StoreObjectPoint(position, chartmanager::clicks::kStoreRoutePoint, false) || route.count != number) return false;
    core::WP_typ& wp = route.waypoints[number - 1];
    QPoint pixel;
    if (form_.MapBoxView != nullptr && form_.MapBoxView->GeoToScreen(position, pixel)) {
        wp.screenX = pixel.x();
        wp.screenY = pixel.y();
    }
    loop::RequestOverlayRepaint();
    return true;
}

}  // namespace korvan::mainwindow
