#include "mainwindow/links/overlay/ForOverlay.h"

#include <QComboBox>
#include <QCursor>
#include <QToolButton>

#include <utility>

#include "chartmanager/Setupdate.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ownship/DrawnOwnShip.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/ticks/OwnShipDangerResults.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "navtools/docking/TDockingForm.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/Panel.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"
#include "core/helpers/ShipOffsets.h"

namespace korvan::mainwindow {

namespace {

constexpr int kWholeOverlayDisplayMode = 2;  // the display-mode list's third entry

}  // namespace

bool MainWindowForOverlay::InitialSettingsLoaded() const { return form_.InitialSettingsLoaded; }

chartview::MapView* MainWindowForOverlay::MainView() const { return form_.MapBoxView; }

double MainWindowForOverlay::ChartScale() const
{
    return form_.MapBoxView != nullptr && form_.MapBoxView->ready() ? form_.MapBoxView->GetScale() : 0.0;
}

int MainWindowForOverlay::ChartDragKind() const { return form_.ChartDragKind; }

bool MainWindowForOverlay::WholeOverlayEachTick() const
{
    return form_.DispMode != nullptr && form_.DispMode->currentIndex() == kWholeOverlayDisplayMode;
}

// The Log page's replay switch.
bool MainWindowForOverlay::ReplayOn() const { return logPage != nullptr && logPage->ReplayActive(); }

int MainWindowForOverlay::RecordingDelaySeconds() const { return form_.TrackRecordingDelay; }

bool MainWindowForOverlay::OwnShipDataReady() const { return form_.OwnShipToDraw(); }

overlay::OwnShipForOverlay MainWindowForOverlay::OwnShip() const
{
    const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
    const auto& timeouts = core::SensorTimeouts;
    overlay::OwnShipForOverlay own;
    // Without a sensor, a dead-reckoned own ship is drawn where it is reckoned to be.
    if (const DrawnOwnShip drawn = OwnShipToDrawOf(form_); drawn.known) {
        own.position = drawn.position;
        own.positionValid = true;
        own.courseOverGround = drawn.courseOverGroundDeg;
        own.speedOverGround = drawn.speedOverGroundKnots;
    }
    // The conning position is the position reference point, where the sensor positions are
    // reduced to.
    own.conning = own.position;
    // The second position: the ship's reference point after the second source, while there is
    // one; the course and speed of the second course source.
    const loop::OwnShipState& update = form_.MainLoopWork().ownShip.State();
    if (update.position.second != loop::kNoSource) {
        const loop::ChartPosition& at = update.secondReferencePoint;
        own.secondPosition = ce::geo::toGeoPoint(at.longitudeDeg, at.latitudeDeg);
    }
    own.secondCourse = update.secondCourseDeg;
    own.secondSpeed = update.secondSpeedKnots;
    own.depth = sensors.depth;
    own.waterTemperature = sensors.waterTemperature;
    own.trueWindSpeed = sensors.trueWindSpeed;
    own.trueWindDirection = sensors.trueWindDirection;
    own.heading = sensors.heading;
    own.headingCounter = sensors.headingAge > 0 ? sensors.headingAge : 0;
    own.headingSensorCurrent = timeouts[sentences::kTimeoutHeading1] > 0 || timeouts[sentences::kTimeoutHeading2] > 0;
    // The curved vector turns with the docking display's smoothed turn rate.
    DockingDisplay* docking = DockingOf(form_);
    own.rateOfTurn = docking != nullptr ? docking->Form().SmoothedTurnRateForVector() : &sentences::OwnShipSensors.rateOfTurn;
    own.vectorMinutes = form_.OwnVectorMinutes;  // the minutes of the chosen item
    own.timeouts = {timeouts[sentences::kTimeoutPosition1], timeouts[sentences::kTimeoutPosition2],
                    timeouts[sentences::kTimeoutCogSog1], timeouts[sentences::kTimeoutCogSog2]};
    own.radarPanelShown = form_.pnRadar != nullptr && form_.pnRadar->isVisible();
    // The antenna of the radar in use: slot A, which the radar selection gives the selected
    // radar's antenna; own ship itself when the radars are taken at the conning position.
    own.radarAntenna = core::SettingsBlock.conning_radar != 0 ? own.position : sentences::TargetInputs.RadarAPosition;
    own.secondPositionMode = core::PositionSourceInUse;
    // The check panel's ends count while it shows them.
    if (const RouteCheckPanel* check = form_.ChkWp; check != nullptr && form_.pnChkWp != nullptr &&
                                                    !form_.pnChkWp->isHidden())
        own.routeCheckEndIsOwnShip = check->FromPoint == kCheckPointShip || check->ToPoint == kCheckPointShip;
    const OwnShipDangerCheckResult& check = LastOwnShipDangerCheck();
    own.dangerCheckFoundDanger = check.contourCrossed || check.dangerFound;
    own.dangerCheckArea = check.zone;
    return own;
}

QSize MainWindowForOverlay::ChartBoxSize() const { return form_.MapBox != nullptr ? form_.MapBox->size() : QSize(); }

void MainWindowForOverlay::CopyToScreen(const QRect& area)
{
    if (form_.MapBox != nullptr) form_.MapBox->update(area);
}

overlay::TrackChoices MainWindowForOverlay::TrackSettings() const
{
    // The past tracks window keeps its mark and second-track choices in the settings block.
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    return {.trackButtonDown = form_.TrackBtn != nullptr && form_.TrackBtn->isChecked(),
            .showMark = b.trk_show_mark != 0,
            .secondTrack = b.trk_show_visible2 != 0,
            .secondMarks = b.trk_show_mark2 != 0};
}

bool MainWindowForOverlay::ForcedTrackPoint() const { return form_.TrackPointRequest; }

void MainWindowForOverlay::ClearForcedTrackPoint() { form_.TrackPointRequest = false; }

void MainWindowForOverlay::RecordTrackPoint()
{
    MarinerObjects* mariners = form_.MarinerObjectStore();
    if (mariners == nullptr || !mariners->open) {
        if (noObjectStoreNamed_) return;
        win::Trace("MainWindowForOverlay", "no object store: own track points go to the track ring only");
        noObjectStoreNamed_ = true;
        return;
    }
    // The distance run that the overlay pass added up goes with the point into the store's
    // counters, which hand it back to the settings block.
    mariners->store.track.distanceNm = core::SettingsBlock.current_track_distance;
    mariners->store.RecordTrackPoint();
}

std::optional<ce::GeoPoint> MainWindowForOverlay::LastTrackPoint() const
{
    const MarinerObjects* mariners = form_.MarinerObjectStore();
    if (mariners == nullptr || !mariners->open || mariners->store.track.currentTrackId == 0 ||
        mariners->store.track.pointCounter < 1)
        return std::nullopt;
    return ce::geo::toGeoPoint(mariners->store.LastRecordedLonDeg(), mariners->store.LastRecordedLatDeg());
}

int MainWindowForOverlay::ClockMinute() const { return core::PcDateRecord.tm_min; }

int32_t MainWindowForOverlay::ClockTime() const { return int32_t(core::PcClockTime); }

namespace {

vcl::Panel* ChartTimerPanelOf(const TForm1& form) { return form.findChild<vcl::Panel*>(QStringLiteral("pnChartTimer")); }

}  // namespace

void MainWindowForOverlay::ShowChartTimerRedrawing()
{
    if (vcl::Panel* panel = ChartTimerPanelOf(form_); panel != nullptr && panel->isVisible())
        panel->SetCaption(QStringLiteral("--"));
}

void MainWindowForOverlay::HideChartTimer()
{
    if (vcl::Panel* panel = ChartTimerPanelOf(form_)) panel->setVisible(false);
}

void MainWindowForOverlay::FollowMainViewOnOverview()
{
    chartview::MapView* main = form_.MapBoxView;
    chartview::MapView* overview = form_.MiniBoxView;
    if (main == nullptr || overview == nullptr || form_.OverviewMode != TForm1::kOverviewFollowsMainChart) return;
    overview->BeginUpdate();
    overview->SetCenter(main->center());
    overview->SetRotation(main->rotation());
    overview->EndUpdate();
}

bool MainWindowForOverlay::TakeChartUpdateMove()
{
    return form_.Cm93Update != nullptr && std::exchange(form_.Cm93Update->WentToFrame, false);
}

void MainWindowForOverlay::SetZoomStep(int step) { form_.ScaleIndex = step; }

const core::R_typ& MainWindowForOverlay::RouteInHand() const { return chartmanager::clicks::WorkedRoute(); }

int32_t MainWindowForOverlay::PointsPlaced() const
{
    return form_.ChartClicks != nullptr ? form_.ChartClicks->State.DrawPointIndex : 0;
}

void MainWindowForOverlay::MovePointerTo(QPoint chartPixel)
{
    if (form_.MapBox != nullptr) QCursor::setPos(form_.MapBox->mapToGlobal(chartPixel));
}

}  // namespace korvan::mainwindow
