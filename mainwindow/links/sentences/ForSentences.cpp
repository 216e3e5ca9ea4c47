/*
 * Carries what the sentence decoders ask for or report to the main window and the windows around
 * it. Calls are passed to the form, to windows and stores looked up through it, or to the three
 * pointers that the composition root connects. Those optional windows and pointers are tested for
 * null at the time of the call, so a sentence that arrives without them has no effect there. An
 * accepted position fix does more than pass a value on: it marks the sensor position valid and can
 * end dead reckoning.
 */
#include "mainwindow/links/sentences/ForSentences.h"

#include "core/state/GlobalState.h"

#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"

#include "objects/userdata/ObjectSentences.h"

#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/loop/MainLoopState.h"
#include "navtools/brglist/TBrgList.h"
#include "platform/vcl/Panel.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {

bool MainWindowForSentenceLayer::ReplayActive() const { return logPage != nullptr && logPage->ReplayActive(); }

int MainWindowForSentenceLayer::PositionSensorInUse() const { return form_.PositionSensorInUse(); }

bool MainWindowForSentenceLayer::LopPageShowing() const
{
    const MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    // Visibility is tested as well as the page, so an LOP page left selected in a hidden window
    // does not count.
    return calc != nullptr && calc->Window().isVisible() && calc->Window().LopPageActive();
}

void MainWindowForSentenceLayer::AddRadarLop(int number, const std::string& name, double dayFraction, float bearingDeg)
{
    // LopPageShowing is not asked here; a caller that wants lines of position only while that page
    // shows must ask it first.
    if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_)) calc->Window().AddRadarLop(number, name, dayFraction, bearingDeg);
}

double MainWindowForSentenceLayer::SpeedOverGroundInUse() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    // Once own ship has been updated, the source of its course decides; until then the form's
    // choice of position sensor does.
    const int sensor = own.updated ? own.course.source : form_.PositionSensorInUse();
    // Only the two sensor sources may index PositionSensors. A different source, such as dead
    // reckoning, would be no valid index and falls through to own ship's speed.
    if (sensor == loop::kSourceSensor1 || sensor == loop::kSourceSensor2)
        return sentences::PositionSensors[static_cast<std::size_t>(sensor)].speedOverGround;
    return own.known ? own.speedKnots : 0.0;
}

void MainWindowForSentenceLayer::ShowAutopilotHeading(float degrees)
{
    if (apPanel != nullptr) apPanel->ShowHeading(degrees);
}

void MainWindowForSentenceLayer::ShowDockingHeading(float degrees)
{
    if (DockingDisplay* docking = DockingOf(form_)) docking->ShowHeading(degrees);
}

void MainWindowForSentenceLayer::SetTripDistance(double nm) { form_.TripDistanceNm = nm; }

void MainWindowForSentenceLayer::PositionUpdated()
{
    // With dead reckoning chosen as the position source a sensor's fix is no new position.
    if (core::PrimaryPositionSource == core::kPrimarySourceDeadReckoning) return;
    sentences::TargetInputs.sensorPositionValid = true;
    loop::NotePositionData();
    // The first fix of the primary sensor ends dead reckoning, begun by the operator or on loss.
    // While the replay window shows, the simulation mode stays held on.
    if (!form_.pnDR->isHidden()) {
        const VoyageReplayOfWindow* replay = VoyageReplayOf(form_);
        const bool replayHolds = replay != nullptr && replay->WindowShown();
        // The order matters: replayHolds is read before the stop, and SimulatorActive is set after
        // it, so the flag ends up true whatever the stop does to it.
        form_.StopDeadReckoningMode(true);
        if (replayHolds) form_.SimulatorActive = true;
    }
}

// A flag and no redraw, so several changes before it is next read count as one.
void MainWindowForSentenceLayer::TargetsChanged() { form_.TargetsChangedFlag = true; }

void MainWindowForSentenceLayer::PaintOverlay() { form_.PaintOverlay(false); }

void MainWindowForSentenceLayer::AddBearing(int source, double dayFraction)
{
    if (navtools::brglist::TBrgList* list = BearingListOf(form_)) list->AddBearing(source, dayFraction);
}

// The namespace must be spelled out: the bare name would find this member, which takes no
// argument, and not the free function.
void MainWindowForSentenceLayer::DropLibraryRoute() { mainwindow::DropLibraryRoute(form_); }

void MainWindowForSentenceLayer::DecodeRouteSentences(const std::string& convertedLine)
{
    if (objectSentences) objectSentences->DecodeObjectSentences(convertedLine);
}

void MainWindowForSentenceLayer::RouteSentenceReceived()
{
    constexpr int32_t kReceivedRouteSeconds = 2;
    // The count is set, not added to, so each further sentence starts the wait again: with the
    // count down to 1, a new sentence puts it back to 2.
    if (MarinerObjects* objects = form_.MarinerObjectStore()) objects->ObjectRefreshCountdown = kReceivedRouteSeconds;
}

}  // namespace korvan::mainwindow
