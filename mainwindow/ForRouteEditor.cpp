/*
 * Feeds the route editor with the program's state and turns its actions into main-window ones. One
 * class answers the route table about progress, clocks and positions; the other gives the editor's
 * window the chart rectangle and works the route buttons. Both hold just a reference to the form
 * and read the state afresh at each call, so two calls may give different answers. Changes to the
 * route or its display end in an overlay repaint request.
 */
#include "mainwindow/ForRouteEditor.h"

#include <QDateTime>
#include <QToolButton>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/EnteredRoutePassword.h"
#include "mainwindow/ForEtaList.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/ForQueryWindow.h"
#include "mainwindow/MainLoopParts.h"
#include "mainwindow/ForHighlightStatus.h"
#include "mainwindow/RouteNamePanel.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {

namespace {
// 1 January 1970 as a date-time value (days since 30 December 1899).
constexpr double kUnixEpochDays = 25569.0;
}  // namespace

int32_t ProgramForRouteEditorOfWindow::CurrentWaypoint() const { return core::CurrentWaypointIndex; }

double ProgramForRouteEditorOfWindow::DistToCurrentWaypointNm() const { return form_.DistanceToCurrentWaypointNm(); }

int64_t ProgramForRouteEditorOfWindow::StationTimeUtc() const { return QDateTime::currentSecsSinceEpoch(); }

double ProgramForRouteEditorOfWindow::NowDays() const {
    const QDateTime now = QDateTime::currentDateTime();
    // The epoch count is in UTC, so the zone offset in seconds is added to get local wall-clock
    // time. For 06:00 UTC on 2 January 1970 in a zone two hours ahead: 108000 + 7200 = 115200 s,
    // or 1.3333 days, giving 25570.3333, which is 08:00 local.
    const double localSeconds = double(now.toMSecsSinceEpoch()) / 1000.0 + now.offsetFromUtc();
    return kUnixEpochDays + localSeconds / 86400.0;
}

int32_t ProgramForRouteEditorOfWindow::TimeZoneSteps() const { return core::SettingsBlock.time_zone; }

bool ProgramForRouteEditorOfWindow::TrackControlConfigured() const { return core::IniGlobals.TrackControlEnabled; }

int32_t ProgramForRouteEditorOfWindow::MinTurnRadiusTc() const { return core::SettingsBlock.tc_radius_min; }

ce::GeoPoint ProgramForRouteEditorOfWindow::ChartCursorPosition() const { return form_.ChartCursorPosition(); }

ce::GeoPoint ProgramForRouteEditorOfWindow::OwnShipPosition() const {
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    // An unknown position, or a latitude of 90 or more, yields a default GeoPoint instead of a
    // converted one.
    if (!own.known || own.latitudeDeg >= 90.0) return {};
    return ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
}

void ProgramForRouteEditorOfWindow::RouteChanged()
{
    loop::RequestOverlayRepaint();
    RefreshEtaListWhenShown(form_);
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

QRect MainWindowForRouteEditorOfWindow::ChartPanelRect() const {
    // An empty rectangle tells the editor that there is no chart box to dock to; otherwise the
    // result is in global screen coordinates.
    if (!form_.MapBox) return {};
    return QRect(form_.MapBox->mapToGlobal(QPoint(0, 0)), form_.MapBox->size());
}

ce::GeoPoint MainWindowForRouteEditorOfWindow::ChartCentre() const { return ChartViewCentre(); }

ce::GeoPoint ChartViewCentre() {
    const ce::GeoRect& area = core::ChartViewArea;
    const uint32_t span = ce::geo::lonSpan(area.west, area.east);
    // Longitude is added as unsigned, so a sum past the int32 range wraps to the other sign: west
    // 2147483000 with a span of 2000 gives -2147483296. The latitudes are summed in 64 bits
    // because two int32 values could overflow; their mean fits again.
    return {int32_t(uint32_t(area.west) + span / 2), int32_t((int64_t(area.south) + area.north) / 2)};
}

// The request value is ignored: whatever it is, the overlay is repainted.
void MainWindowForRouteEditorOfWindow::SetRouteRefreshRequest(int) { loop::RequestOverlayRepaint(); }

// The route bar's Finish, as its button does it.
void MainWindowForRouteEditorOfWindow::FinishRouteEditing() { form_.RtOkExecute(nullptr); }

// The route bar's change-route button pressed.
void MainWindowForRouteEditorOfWindow::StartRouteEditing()
{
    if (form_.btnChangeRt == nullptr) return;
    // setChecked does not emit clicked, so the edit action is run by the explicit call below, with
    // the button as its argument.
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

// The qualifier is needed: inside the class the plain name finds this member, which hides the free
// function.
std::string ProgramForRouteEditorOfWindow::EnteredRoutePassword() const { return mainwindow::EnteredRoutePassword(form_); }

}  // namespace korvan::mainwindow
