/*
 * Runs the route controller for the main window: it owns the manager, feeds it own-ship values and
 * route progress, and puts its status and paths on the screen. Sentences from the controller enter
 * through RouteControllerParse, and status comes back through ShowStatus to the panel.
 * PollAcrManager collects the inputs, Tick advances the manager and sends a requested route, and
 * the periodic output pulls its sentence through a registered source. The showPath setting ties
 * together the check box, the panel and the settings file. What the constructor registers with the
 * rest of the program, the destructor takes back.
 */
#include "mainwindow/links/navtools/ForRouteController.h"

#include <QCheckBox>

#include "core/colours/ColourScheme.h"
#include "core/helpers/NetworkSettings.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsRegistry.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/OverlayChartOfCanvas.h"
#include "mainwindow/links/navtools/RouteControllerPanel.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/links/core/ForSettings.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "navtools/acr/AcrRouteProgress.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/RouteControllerOutput.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kObjectName = "RouteControllerOfWindow";
constexpr const char* kSection = "Brunvoll";
constexpr const char* kShowPathKey = "show_brunvoll_path";
// Larger than a real overlay in both directions, so one dirty rectangle covers it whatever its
// size.
constexpr int32_t kWholeScreen = 100000;

// The count must be at least 1 here; a slot that has reached 0 is no longer fresh.
bool Fresh(int slot) { return core::SensorTimeouts[std::size_t(slot)] >= 1; }

// The own-ship and autopilot values of the status sentences as the main thread has them now.
navtools::AcrOwnShipValues OwnShipValues(double sogKnots)
{
    const sentences::OwnShipSensorState& own = sentences::OwnShipSensors;
    navtools::AcrOwnShipValues v;
    v.ncsId = core::IniGlobals.ncs_ecdis_id;
    v.trackControlInUse = sentences::TrackControlIsOn();
    v.trackControlModeLetter = sentences::AutopilotModeLetter;
    // This freshness still holds at 0, unlike the sensor slots tested with Fresh.
    v.autopilotStatusFresh = sentences::AutopilotStatusB.freshness >= 0;
    v.autopilotModeLetter = sentences::AutopilotStatusB.mode;
    v.windFresh = Fresh(sentences::kTimeoutWind);
    v.windDirectionDeg = own.trueWindDirection;
    v.windSpeed = own.trueWindSpeed;
    // One live position source is enough for the speed over ground, which comes from the caller
    // and not from the sensor state.
    v.sogFresh = Fresh(sentences::kTimeoutCogSog1) || Fresh(sentences::kTimeoutCogSog2);
    v.sogKnots = sogKnots;
    // Speed through water needs both a positive age and a live speed log; either one alone leaves
    // it invalid.
    v.stwValid = own.speedThroughWaterAge > 0 && Fresh(sentences::kTimeoutSpeedLog);
    v.stwKnots = own.speedThroughWater;
    v.headingValid = own.headingAge > 0;
    v.headingDeg = own.heading;
    return v;
}

}  // namespace

RouteControllerOfWindow::RouteControllerOfWindow(TForm1& form, core::SettingsRegistry& registry)
    : QObject(&form),
      form_(form),
      registry_(registry),
      manager_(std::make_shared<navtools::ACRManager>(sentences::RouteControllerSendCountdown,
                                                      [] { return core::NowWithOffset(); }))
{
    setObjectName(kObjectName);
    // panel_ stays null without the form's panel, which ShowStatus allows for.
    if (form.BVPanel != nullptr) panel_ = new RouteControllerPanel(*form.BVPanel);
    manager_->brunvoll.Connect(this);
    ProgramSettings().SetRouteController(manager_.get());
    registry_.sections[kSection] = {
        [this](win::IniFile& ini) {
            // The present value is the default, so a missing key leaves showPath unchanged. The
            // check box and panel are then brought in line with it.
            manager_->showPath = ini.ReadBool(kSection, kShowPathKey, manager_->showPath);
            ApplyShowPath();
        },
        [this](win::IniFile& ini) {
            const win::WriteResult r = ini.WriteBool(kSection, kShowPathKey, manager_->showPath);
            // A failed write leaves by exception, so whoever runs the section's save function has
            // to expect one.
            if (!r) throw std::runtime_error("route controller settings not written: " + r.error);
        }};
    // The notice colours follow the colour scheme.
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) {
        // A hidden panel needs no new colours now, as its status is updated when it is shown
        // again.
        if (StatusPanelVisible()) manager_->brunvoll.UpdateStatusDisplay();
    });
    // The periodic output's route-controller sentence.
    sentences::SetRouteControllerSentenceSource([manager = manager_]() -> std::optional<std::string> {
        std::string text;
        if (!manager->BuildOutputSentence(text)) return std::nullopt;
        return text;
    });
}

RouteControllerOfWindow::~RouteControllerOfWindow()
{
    // The settings functions and the colour listener capture this object, so they must be gone
    // before it is. The manager may outlive it through another share and is therefore disconnected
    // too.
    sentences::SetRouteControllerSentenceSource({});
    core::RemoveColourSchemeListener(colourListener_);
    ProgramSettings().SetRouteController(nullptr);
    registry_.sections.erase(kSection);
    manager_->brunvoll.Connect(nullptr);
}

RouteControllerOfWindow* RouteControllerOf(TForm1& form)
{
    return form.findChild<RouteControllerOfWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

void RouteControllerOfWindow::ApplyShowPath()
{
    // With another controller, or none, the check box keeps its own text and meaning.
    if (!manager_->IsBrunvoll() || form_.ckCEBL == nullptr) return;
    form_.ckCEBL->setText(QStringLiteral("Autopilot"));
    form_.ckCEBL->setToolTip(QStringLiteral("Show autopilot path and state"));
    form_.ckCEBL->setChecked(manager_->showPath);
    if (form_.BVPanel != nullptr) form_.BVPanel->setVisible(manager_->showPath);
    // Done after the panel is made visible, so the status shown is current; the layout then
    // follows the panel's new state.
    if (manager_->showPath) manager_->brunvoll.UpdateStatusDisplay();
    form_.LayoutPanels();
}

void RouteControllerOfWindow::RouteControllerParse(const std::string& sentence)
{
    if (manager_->IsBrunvoll()) manager_->brunvoll.ParseSentence(sentence);
}

void RouteControllerOfWindow::PollAcrManager()
{
    navtools::ACRManager& m = *manager_;
    // A pass with a full redraw still to serve leaves the totals to the next one.
    if (!m.InUse() || loop::MainLoop.shared.OverlayRepaintWanted) return;
    const routemonitor::RouteMonitor& monitor = form_.RouteMonitoringWork().Monitor();
    // A route change not yet taken up by route monitoring hands no route until it is.
    const bool selected = form_.RouteMonitoringWork().PrimaryRouteActive() && loop::MainLoop.requests.routeMonitoringStart == 0;
    const double sog = form_.MainLoopWork().ownShip.State().speedKnots;
    // The route pointer is null unless the primary route is active and no start of monitoring is
    // waiting, so progress is not worked out for a route that the monitor's waypoint does not yet
    // belong to.
    const navtools::MonitoredRouteInputs in{.route = selected ? &core::PrimaryRoute : nullptr,
                                            .monitoringOn = monitor.State().RouteMonitoringOn,
                                            .toWaypoint = monitor.State().ToWaypoint,
                                            .toWheelOverNm = monitor.Outputs().DtgNm,
                                            // [MenuSetup] wol_dist: the wheel-over line lies this far before the turn
                                            .wheelOverNm = RouteMonitorSettingsFromProgram().WheelOverDistanceNm(),
                                            .wheelOverPassed = monitor.State().WheelOverPassed,
                                            .sogKnots = sog};
    const navtools::AcrRouteProgress p = navtools::RouteProgressOf(in);
    // The time to go is handed over in days: 0.5 means 12 hours.
    m.SetRouteProgress(p.routePresent, p.routeMonitoringOn, p.totalNm, p.remainingNm, p.timeToGoDays);
    // Uses the same speed as the route progress above, so both describe one moment.
    m.SetOwnShipValues(OwnShipValues(sog));
}

void RouteControllerOfWindow::Tick()
{
    // The manager goes first, so a route request raised during its step can be served in the same
    // tick.
    manager_->Tick();
    SendRestoredRoute();
}

// Sets a flag and sends nothing itself; SendRestoredRoute serves it from a later Tick once the
// conditions are met.
void RouteControllerOfWindow::RequestRouteSend()
{
    if (manager_->IsBrunvoll()) manager_->routeSendRequest = true;
}

void RouteControllerOfWindow::SendRestoredRoute()
{
    routeexchange::TRTZTransferDlg* transfer = routeexchange::RTZTransferDlg();
    // While one of these conditions fails the request stays pending and is tried again on the next
    // tick. A route needs two waypoints to have a leg.
    if (!manager_->routeSendRequest || !core::RtzTransferEnabled || transfer == nullptr || core::PrimaryRoute.count < 2)
        return;
    // The request is used up here, even when the active route turns out not to be the primary one
    // and nothing is sent.
    manager_->routeSendRequest = false;
    // The index is passed one higher: a CurrentWaypointIndex of 3 goes out as 4.
    if (core::ActiveRoute == &core::PrimaryRoute)
        transfer->SendRoute(&core::PrimaryRoute, true, core::CurrentWaypointIndex + 1);
}

// False tells the caller that the click was not taken here, so the box can keep its ordinary
// function. Otherwise the box decides showPath, the reverse of ApplyShowPath, where showPath sets
// the box.
bool RouteControllerOfWindow::ckCEBLClick()
{
    if (!manager_->IsBrunvoll()) return false;
    manager_->showPath = form_.ckCEBL->isChecked();
    if (form_.BVPanel != nullptr) form_.BVPanel->setVisible(manager_->showPath);
    if (manager_->showPath) manager_->brunvoll.UpdateStatusDisplay();
    form_.LayoutPanels();
    // The path may cross the chart anywhere, so switching it on or off repaints the whole overlay
    // and not just the panel.
    RepaintWholeOverlay();
    return true;
}

void RouteControllerOfWindow::Paint(overlay::OverlayCanvas& on, bool)
{
    // The adapter wraps the canvas of this one paint call and must not be kept by the manager
    // beyond it.
    OverlayChartOfCanvas chart(on);
    manager_->PaintRoutes(on.canvas, overlay::ToQColor(on.frame.palette.RESBL), chart);
}

bool RouteControllerOfWindow::StatusPanelVisible() const
{
    // isHidden() reflects the panel's own state. isVisible() would also be false while a parent is
    // hidden, and the status would then miss updates.
    return form_.BVPanel != nullptr && !form_.BVPanel->isHidden();
}

void RouteControllerOfWindow::ShowStatus(const navtools::BrunvollStatusView& view)
{
    // The panels are laid out again only when Show reports true, which spares the main window a
    // layout for each status update.
    if (panel_ != nullptr && panel_->Show(view)) form_.LayoutPanels();
}

void RouteControllerOfWindow::RepaintOverlay() { loop::RequestOverlayRepaint(); }

void RouteControllerOfWindow::RepaintWholeOverlay()
{
    // The dirty area is recorded before the redraw is requested, so the redraw finds it.
    core::AddOverlayDirtyRect({0, 0, kWholeScreen, kWholeScreen});
    loop::RequestFullRedraw();
}

}  // namespace korvan::mainwindow
