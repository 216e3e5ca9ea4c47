// The main window's side of the check panel pnChkWp: the route and ship values it reads, and
// its recomputation on the window's requests.

#include <algorithm>
#include <chrono>

#include "core/route/RouteHelpers.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ForRouteMonitor.h"
#include "mainwindow/MainLoopParts.h"
#include "mainwindow/RouteCheckPanel.h"
#include "mainwindow/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Com.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow {

namespace {

constexpr int kEditSettleSeconds = 2;

// Gives RouteCheckPanel its view of the main window. Being a QObject child of the form, it is
// deleted by Qt together with the form.
class CheckPanelOfWindow final : public QObject, public ProgramForCheckPanel {
public:
    explicit CheckPanelOfWindow(TForm1& form) : QObject(&form), form_(form) {}

    RouteCheckRoute Route() const override
    {
        RouteCheckRoute r;
        // The primary route stands in while no route is active. The count is clamped to
        // 0..kRouteMaxWaypoints, so a negative or oversized one cannot drive the loop out of
        // range.
        const core::R_typ* route = core::ActiveRoute != nullptr ? core::ActiveRoute : &core::PrimaryRoute;
        const int count = std::clamp(route->count, 0, core::kRouteMaxWaypoints);
        for (int i = 0; i < count; ++i) r.sailedNm.push_back(route->waypoints[i].turnArc + route->waypoints[i].legStraight);
        const routemonitor::RouteMonitor& monitor = form_.RouteMonitoringWork().Monitor();
        r.monitored = monitor.State().RouteMonitoringOn;
        r.currentWaypoint = core::CurrentWaypointIndex;
        r.waypointAdvanced = monitor.State().WheelOverPassed;
        r.distanceToCurrentNm = monitor.Outputs().DtgNm;
        return r;
    }
    double SpeedOverGroundKnots() const override { return form_.MainLoopWork().ownShip.State().speedKnots; }
    double Now() const override { return win::OleDateFromTime(std::chrono::system_clock::now()); }
    void LayoutPanels() override { form_.LayoutPanels(); }
    void SpeedEdited() override
    {
        // Each further edit stamps the time again and puts the countdown back to its full 2.
        form_.LastNumericEditTime = std::chrono::steady_clock::now();
        form_.EditSettleCountdown = kEditSettleSeconds;
    }

private:
    TForm1& form_;
};

}  // namespace

void CreateCheckPanel(TForm1& form)
{
    form.ChkWp = new RouteCheckPanel(*form.pnChkWp, *new CheckPanelOfWindow(form));
}

// Does nothing until CreateCheckPanel has set ChkWp.
void TForm1::UpdateRouteCheckPanel(int etaSpeedOverride, int stgOverride)
{
    if (ChkWp != nullptr) ChkWp->Update(etaSpeedOverride, stgOverride);
}

bool TForm1::EtaCalculatorShown() const
{
    return ChkWp != nullptr && pnChkWp->isVisible() && ChkWp->VisiblePage() == RouteCheckPanel::Page::Eta;
}

// Returns an OLE date, in which one day is 1.0, or 0 when there are no leg times or no positive
// speed. With a defaultSpeed of 120, thus 12 knots, and 60 nm left, the rest takes 60 / 12 / 24 =
// 0.208 days, or 5 hours, on top of plannedDays.
double TForm1::EtaAtWaypoint(int32_t waypoint) const
{
    double plannedDays = 0, restNm = 0;
    if (!core::RouteLegTimes(&core::PrimaryRoute, core::CurrentWaypointIndex, waypoint, plannedDays, restNm)) return 0;
    double speed = core::PrimaryRoute.defaultSpeed / 10.0;
    // A visible ETA calculator wins over the ship's own speed, which counts only with WpPanel
    // visible and wp_eta_curr set; otherwise the route's default speed stays.
    if (EtaCalculatorShown())
        speed = CheckSpeedKnots(ChkWp->udChkWp->Position());
    else if (WpPanel != nullptr && WpPanel->isVisible() && core::SettingsBlock.wp_eta_curr != 0)
        speed = mainLoop_->ownShip.State().speedKnots;
    // Guards the division below, for example while the ship lies still.
    if (speed <= 0) return 0;
    return win::OleDateFromTime(std::chrono::system_clock::now()) + plannedDays + restNm / speed / 24.0;
}

}  // namespace korvan::mainwindow
