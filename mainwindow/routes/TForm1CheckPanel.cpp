// The main window's side of the check panel pnChkWp: the route and ship values it reads, and
// its recomputation on the window's requests.

#include <algorithm>
#include <chrono>
#include <vector>

#include <QLabel>

#include "core/helpers/ShipTime.h"
#include "core/route/RouteHelpers.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/sidepanel/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "navtools/etalist/Dlgeta.h"
#include "navtools/etalist/EtaListRows.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Com.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow {

namespace {

constexpr int kEditSettleSeconds = 2;

// Per waypoint the sailed distance of its outgoing leg, NM.
std::vector<double> SailedLegs(const core::R_typ& route)
{
    std::vector<double> legs;
    // Held between 0 and kRouteMaxWaypoints before it is used as an index limit; a count of 0 or
    // less gives an empty list.
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    for (int i = 0; i < count; ++i) legs.push_back(route.waypoints[i].turnArc + route.waypoints[i].legStraight);
    return legs;
}

// The time base of the arrival times: the ETA list's, the PC clock without a list.
navtools::EtaClock EtaTimeBaseOf(const TForm1& form)
{
    const navtools::TEtaList* list = EtaListOf(form);
    return list != nullptr ? list->EtaTimeBase : navtools::EtaClock::PcClock;
}

// Adapter between the check panel and the main window: the panel asks for values and reports its
// events through ProgramForCheckPanel, and this class answers from the form and the core globals.
// The form is its QObject parent and deletes it, which is why CreateCheckPanel can pass it on by
// reference and keep no pointer.
class CheckPanelOfWindow final : public QObject, public ProgramForCheckPanel {
public:
    explicit CheckPanelOfWindow(TForm1& form) : QObject(&form), form_(form) {}

    RouteCheckRoute Route() const override
    {
        RouteCheckRoute r;
        // The panel gets two leg lists: the active route's and, below, the primary route's, which
        // is the one monitoring follows. They are equal while route 1 is active or no route is.
        r.sailedNm = SailedLegs(core::ActiveRoute != nullptr ? *core::ActiveRoute : core::PrimaryRoute);
        r.monitoredSailedNm = SailedLegs(core::PrimaryRoute);
        const routemonitor::RouteMonitor& monitor = form_.RouteMonitoringWork().Monitor();
        r.monitored = monitor.State().RouteMonitoringOn;
        r.currentWaypoint = core::CurrentWaypointIndex;
        r.waypointAdvanced = monitor.State().WheelOverPassed;
        r.distanceToCurrentNm = monitor.Outputs().DtgNm;
        return r;
    }
    double SpeedOverGroundKnots() const override { return form_.MainLoopWork().ownShip.State().speedKnots; }
    double Now() const override { return core::PcClockNow(); }
    double EtaClockNow() const override
    {
        return navtools::EtaStartTime(EtaTimeBaseOf(form_), core::PcClockNow(), core::NowWithOffset(),
                                      core::SettingsBlock.wp_t_eta);
    }
    void EtaLabelClicked() override { form_.txWpEtaClick(true); }
    void LayoutPanels() override { form_.LayoutPanels(); }
    void SpeedEdited() override
    {
        // Nothing is recomputed here. Each edit notes the time and starts the countdown again at
        // 2.
        form_.LastNumericEditTime = std::chrono::steady_clock::now();
        form_.EditSettleCountdown = kEditSettleSeconds;
    }
    void EtaSpeedChanged() override { RefreshEtaViewsWhenShown(form_); }

private:
    TForm1& form_;
};

}  // namespace

void CreateCheckPanel(TForm1& form)
{
    form.ChkWp = new RouteCheckPanel(*form.pnChkWp, *new CheckPanelOfWindow(form));
}

void TForm1::UpdateRouteCheckPanel(int etaSpeedOverride, int stgOverride)
{
    if (ChkWp == nullptr) return;
    ChkWp->Update(etaSpeedOverride, stgOverride);
    // With false this only rewrites the label. True would step the time base and update the panel
    // a second time.
    txWpEtaClick(false);
}

// Serves two purposes. With `cycle` set it is the user's click: the ETA list moves to its next
// time base, and the views that depend on it are refreshed. Without it only the label is brought
// up to date. When there is no ETA list there is nothing to step, and the label stays on the PC
// clock.
void TForm1::txWpEtaClick(bool cycle)
{
    if (cycle) {
        if (navtools::TEtaList* list = EtaListOf(*this)) {
            list->EtaTimeBase = navtools::Next(list->EtaTimeBase);
            RefreshEtaListWhenShown(*this);
        }
        // ChkWp is updated directly because UpdateRouteCheckPanel would call back into this
        // method; the label is set below in either case.
        if (ChkWp != nullptr && !pnChkWp->isHidden()) ChkWp->Update(-1, -1);
        if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(*this)) tide->UpdateWaypointTideWindow();
    }
    if (ChkWp != nullptr)
        ChkWp->txWpEta->setText(
            QString::fromStdString(navtools::EtaHeaderText(EtaTimeBaseOf(*this), core::SettingsBlock.wp_t_eta) + ":"));
}

void TForm1::RouteCheckPanelTick(int minute)
{
    // The minute is stored before the early returns, so a change that falls while the panel is
    // hidden or a replay runs is not made up for later. A panel shown again within that minute
    // waits for the next one, unless the ship is one of its ends.
    const bool newMinute = minute != CheckPanelMinute;
    CheckPanelMinute = minute;
    if (const VoyageReplayOfWindow* replay = VoyageReplayOf(*this); replay != nullptr && replay->ReplayOn()) return;
    if (ChkWp == nullptr || pnChkWp->isHidden()) return;
    // The stretch from or to the ship shortens as the ship goes; the arrival times follow the clock.
    const bool shipEnd = ChkWp->FromPoint == kCheckPointShip || ChkWp->ToPoint == kCheckPointShip;
    // With the ship at one end every tick recomputes. Between two waypoints, ticks with minutes
    // 14, 14, 15 recompute only at the change to 15.
    if (shipEnd || newMinute) UpdateRouteCheckPanel(-1, -1);
}

bool TForm1::EtaCalculatorShown() const
{
    // isVisible is also false while a parent of the panel is not shown, which the isHidden tests
    // in this file do not notice.
    return ChkWp != nullptr && pnChkWp->isVisible() && ChkWp->VisiblePage() == RouteCheckPanel::Page::Eta;
}

// Returns an OLE date, or 0 when there is no arrival time to give. It works on the primary route
// whichever route is active: the planned days and the remaining distance come from RouteLegTimes,
// and the distance is turned into time at a chosen speed.
double TForm1::EtaAtWaypoint(int32_t waypoint) const
{
    double plannedDays = 0, restNm = 0;
    if (!core::RouteLegTimes(&core::PrimaryRoute, core::CurrentWaypointIndex, waypoint, plannedDays, restNm)) return 0;
    // The default speed is kept in tenths of a knot, so 125 means 12.5. An open ETA calculator
    // takes precedence over it; otherwise the ship's present speed is used if the monitoring panel
    // is visible and wp_eta_curr is set.
    double speed = core::PrimaryRoute.defaultSpeed / 10.0;
    if (EtaCalculatorShown())
        speed = CheckSpeedKnots(ChkWp->EtaSpeedTenths());
    else if (WpPanel != nullptr && WpPanel->isVisible() && core::SettingsBlock.wp_eta_curr != 0)
        speed = mainLoop_->ownShip.State().speedKnots;
    // A ship lying still would otherwise lead to a division by zero below.
    if (speed <= 0) return 0;
    // OLE dates count in days, so hours are divided by 24: 60 NM at 12.5 knots is 4.8 hours and
    // adds 0.2.
    return win::OleDateFromTime(std::chrono::system_clock::now()) + plannedDays + restNm / speed / 24.0;
}

}  // namespace korvan::mainwindow
