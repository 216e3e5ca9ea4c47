/*
 * Runs one timer pass over the shared loop state: display requests first, then the sentence
 * inputs, the own ship, the depth, the position link, the standby guard and the hold-off
 * countdown. Requests arrive as flags in that state, and the pass carries them out through the
 * interfaces in its needs. Display requests are served before the inputs are read, so one that
 * decoding sets waits for the next pass; the danger look-ahead and the radar switch-off are taken
 * later and can still be served in the same pass.
 */
#include "mainwindow/loop/MainTick.h"

#include "core/helpers/AlertDisplay.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ownship/DepthText.h"
#include "mainwindow/ownship/OwnShipCadence.h"
#include "mainwindow/loop/StandbyGuard.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow::loop {

namespace {

constexpr double kStoreUnitsPerDegree = 600000.0;
constexpr int kLinkBlinkWrap = 9;   // above it the marker comes on again
constexpr int kLinkBlinkOff = 7;    // the marker goes off at this count
constexpr int kLinkBlinkNewMark = 9;

// Takes a one-shot request: true when it was set, and it is then cleared.
bool Take(uint8_t& request)
{
    if (request == 0) return false;
    // Cleared before the caller does the work, so a request set again during that work is kept for
    // the next pass.
    request = 0;
    return true;
}

}  // namespace

// Uses the same flag as the pass, so a change served early here is not served a second time. Until
// the settings are loaded the flag stays set and the change waits.
void ServeViewChange(MainLoopState& state, const MainTickNeeds& needs)
{
    TickRequests& rq = state.requests;
    // A remote picture is drawn by the third view in its own colour scheme: the operator's
    // view changes are served as ever.
    if (rq.viewChanged && state.shared.SettingsLoaded) {
        rq.viewChanged = 0;
        needs.chart->ChartViewChanged();
    }
}

namespace {

void ServeDisplayRequests(MainLoopState& state, const MainTickNeeds& needs)
{
    TickRequests& rq = state.requests;
    TickCounters& ct = state.counters;
    const bool settingsLoaded = state.shared.SettingsLoaded;

    // The handler asks for the mariner danger look-ahead itself once it has handed the results on.
    if (Take(rq.dangerResultsReady)) needs.chart->HandleDangerResults();
    // The exchange reads and clears in one step, so a request raised during the refresh is not
    // lost.
    if (core::AlertUpdatePending.exchange(false)) needs.window->RefreshAlertDisplay();
    if (Take(rq.toolbarRecolour)) needs.window->RecolourToolbar();
    if (Take(rq.chartSetListRefresh)) needs.window->RefreshChartSetList();
    needs.chart->PollTimeZeroLink();

    ServeViewChange(state, needs);
    if (rq.overlayRepaint && settingsLoaded) {
        rq.overlayRepaint = 0;
        needs.chart->RepaintChartAndOverlay();
    }
    // During a drag preview the flag stays set, and the overview is repainted on the first pass
    // after the drag ends.
    if (rq.overviewRepaint && settingsLoaded && !needs.chart->DragPreviewActive()) {
        needs.chart->RepaintOverview();
        rq.overviewRepaint = 0;
    }
    // Take comes first in the condition, so a request made before the settings are loaded or
    // without a third view is dropped instead of waiting.
    if (Take(rq.thirdViewImage) && settingsLoaded && needs.chart->ThirdViewExists()) needs.chart->ProduceScreenImage();
    if (needs.window->TakeOverviewResizeRequest()) needs.chart->ResizeOverviewPanel();
    if (state.shared.OverlayRepaintWanted) {
        // A reason recorded earlier is kept; the general one only fills an empty field.
        if (ct.redrawReason == RedrawReason::None) ct.redrawReason = RedrawReason::Unrecorded;
        // The redraw takes the request once its overlay pass has drawn every object; a request
        // made while it draws waits for the next pass, one it could not serve (no chart yet) stays.
        state.shared.OverlayRepaintWanted = false;
        bool drawn = false;
        try {
            drawn = needs.chart->RepaintChartAndOverlay();
        } catch (...) {
            state.shared.OverlayRepaintWanted = true;
            throw;
        }
        if (!drawn) state.shared.OverlayRepaintWanted = true;
        needs.chart->ClearAlertListMarker();
    }
    if (Take(rq.automaticMovementOn)) needs.window->StartAutomaticMovement();
    // While the active route still carries its import marker the request stays set and is tested
    // again on each pass.
    if (rq.routeMonitoringStart && !needs.routes->ActiveRouteJustImported()) {
        rq.routeMonitoringStart = 0;
        needs.routes->StartRouteMonitoring();
    }
    // With monitoring stopped and the button disabled neither branch clears the flag, so
    // activation is tried again on later passes.
    if (rq.routeActivation && needs.routes->ReceivedRoutePending()) {
        if (needs.routes->RouteMonitoringRuns()) {
            rq.routeActivation = 0;
            needs.routes->ForgetReceivedRoute();
        } else if (needs.routes->ActivateButtonEnabled()) {
            rq.routeActivation = 0;
            needs.routes->ActivateReceivedRoute();
        }
    }
    if (Take(rq.eblRedraw)) needs.chart->PaintOverlayPartly();
}

void ShowDepth(TickCounters& ct, WindowForMainTick& window)
{
    const float depth = sentences::OwnShipSensors.depth;
    if (depth == ct.lastDepthShown) return;
    ct.lastDepthShown = depth;
    DepthTextBuffer buffer;
    const bool valid = core::SensorTimeouts[sentences::kTimeoutDepth] >= 1;
    window.ShowDepthText(FormatDepthText(buffer, depth, valid));
}

void RunChartPositionLink(TickCounters& ct, const MainTickNeeds& needs)
{
    ChartPositionLinkForTick& link = *needs.positionLink;
    if (link.Loaded() && link.Active()) {
        // Once blinking, the marker is on for counts 0 to 6 and off for 7 to 10, a cycle of 11
        // passes: the pass that finds 10 restarts at 0 and lights it, the one that reaches 7 puts
        // it out.
        const int before = ct.linkBlinkCounter++;
        if (before > kLinkBlinkWrap) {
            ct.linkBlinkCounter = 0;
            ct.linkMarkerOn = true;
            needs.chart->SetLinkMarker(true);
            needs.chart->PaintOverlayPartly();
        } else if (ct.linkBlinkCounter == kLinkBlinkOff) {
            ct.linkMarkerOn = false;
            needs.chart->SetLinkMarker(false);
            needs.chart->PaintOverlayPartly();
        }
    } else if (ct.linkMarkerOn) {
        // The flag makes this happen once when the link stops, not on every pass without it.
        ct.linkMarkerOn = false;
        needs.chart->SetLinkMarker(false);
    }
    // The mark is followed even while the link is loaded but not active; only the blinking needs
    // both.
    if (link.Loaded()) {
        int32_t lat = 0;
        int32_t lon = 0;
        link.Mark(lat, lon);
        if (lat != ct.lastLinkMarkLat || lon != ct.lastLinkMarkLon) {
            ct.lastLinkMarkLat = lat;
            ct.lastLinkMarkLon = lon;
            // The divisor is a double, so fractions of a degree survive: 30300000 units give 50.5
            // degrees.
            needs.chart->PlaceLinkMark(lat / kStoreUnitsPerDegree, lon / kStoreUnitsPerDegree);
            // From 9 the next active pass reaches 10 and the one after lights the marker, so a
            // moved mark soon starts a fresh blink.
            ct.linkBlinkCounter = kLinkBlinkNewMark;
        }
    }
    ct.aliveFlag = true;
}

void RunStandbyGuard(const MainTickNeeds& needs, const MainTickInputs& inputs)
{
    if (!inputs.standbyAvailable) return;
    WindowForMainTick& window = *needs.window;
    StandbyInputs in;
    in.speedLimitKnots = inputs.standbySpeedLimitKnots;
    in.timeLimitMinutes = inputs.standbyTimeLimitMinutes;
    in.speedOverGroundKnots = needs.ownShip->SpeedOverGroundKnots();
    in.checked = window.StandbyChecked();
    in.enabled = window.StandbyEnabled();
    // The start time has a meaning only in standby, so an unchecked box reports 0 days.
    in.daysInStandby = in.checked ? window.DaysInStandby() : 0.0;
    const StandbyActions actions = EvaluateStandbyGuard(in);
    if (actions.leave) window.LeaveStandby();
    // An empty value leaves the box as it is; a set one is applied after any leaving of standby.
    if (actions.enable) window.SetStandbyEnabled(*actions.enable);
}

}  // namespace

void ReadInputs() { sentences::ReadAllInputs(); }

void RunMainTick(MainLoopState& state, const MainTickNeeds& needs, const MainTickInputs& inputs)
{
    // A disabled loop also freezes the countdowns, and waiting requests stay set.
    if (!inputs.MainLoopEnabled) return;
    TickCounters& ct = state.counters;

    needs.window->FenceCursor();
    ServeDisplayRequests(state, needs);
    needs.window->UpdatePositionIndications();
    ReadInputs();
    if (Take(state.requests.marinerDangerLookAhead)) needs.ownShip->MarinerDangerLookAhead();
    if (OwnShipUpdateDue(ct, needs.ownShip->OwnLatitudeDeg())) {
        needs.ownShip->UpdateOwnShip();
        needs.routes->UpdateRouteMonitor();
    }
    ShowDepth(ct, *needs.window);
    sentences::TickAlarmRelay();
    needs.window->UpdateChartCursor();
    RunChartPositionLink(ct, needs);
    if (needs.chart->ActiveLightsWanted()) needs.chart->BlinkActiveLights();
    // A new alarm opened the alarm contact for a moment: it closes again after its ticks.
    core::TickAlarmContactCountdown();
    needs.window->RepairDaylightSelector();
    if (Take(state.requests.radarOverlayOff)) needs.window->SwitchRadarOverlayOff();
    RunStandbyGuard(needs, inputs);
    // Stops at 0; a hold-off of 10 lasts about one second at 100 ms a pass.
    if (ct.acknowledgeHoldOff >= 1) --ct.acknowledgeHoldOff;
}

}  // namespace korvan::mainwindow::loop
