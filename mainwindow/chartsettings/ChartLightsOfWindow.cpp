/*
 * Collects the lights around the chart view, keeps their screen positions current and paints their
 * sectors, labels and flashes. CollectLights fills the shared list `lights_`; UpdateLightPositions
 * refreshes it and is called again before painting. The chart layer pass draws sectors and steady
 * markers and ends the flash phase, BlinkActiveLights starts it again, and only then does Paint
 * draw the lit markers on the overlay. Own ship, or the cursor while a route is in hand, is the
 * reference for testing which sectors apply.
 */
#include "mainwindow/chartsettings/ChartLightsOfWindow.h"

#include <QToolButton>

#include <exception>

#include "chartmanager/Mapconfig.h"
#include "chartmanager/WindowColours.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/camera/CameraLink.h"
#include "mainwindow/chartsettings/LightLabels.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayPainter.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr int32_t kLightsBelowStep = 14;        // lights are kept up to 1:300 000
constexpr int32_t kFlashesBelowZoomStep = 13;  // the overlay's markers up to 1:200 000
constexpr double kLightSearchFactor = 2.0;      // the search area round the view
constexpr uint8_t kNoRhythmClass = 9;           // a light that does not flash
constexpr int kFlashDirtyHalf = 10;
constexpr int32_t kRouteInHand = 2;             // route states 2 (drawn) and 3 (edited)

bool Toggle(chartmanager::MapConfigKey key) { return chartmanager::ActiveMapConfig().GetToggle(key); }

}  // namespace

void ChartLightsOfWindow::CollectLights()
{
    // Pinned lights hold for one band step only, so a change of band drops them before new lights
    // are collected.
    if (form_.Scales.BandStep != pinnedBand_) {
        pinned_.Clear();
        pinnedBand_ = form_.Scales.BandStep;
    }
    // Cleared ahead of every early return, so a hidden option, a large scale index or a failed
    // query leaves no lights from the previous view.
    lights_.clear();
    descriptions_.clear();
    descriptionPositions_.clear();
    chartview::MapView* view = form_.MapBoxView;
    if (view == nullptr || !form_.DisplaySettings.AnyLightOption || form_.ScaleIndex >= kLightsBelowStep) return;
    std::vector<chartview::TMapLightRecord> records;
    try {
        if (!view->GetLights(records, descriptions_, descriptionPositions_, kLightSearchFactor)) return;
    } catch (const std::exception& e) {
        win::Trace("TForm1::CollectLights", std::string("the lights could not be collected: ") + e.what());
        // The query may have filled these partly before it threw. `lights_` is still empty here,
        // because the records go into a local list first.
        descriptions_.clear();
        descriptionPositions_.clear();
        return;
    }
    lights_.reserve(records.size());
    for (const chartview::TMapLightRecord& r : records) lights_.push_back(chartmanager::LightSectorFrom(r));
    UpdateLightPositions();
}

bool ChartLightsOfWindow::BlinkWanted() const
{
    return form_.Scales.ScaleStep < kLightsBelowStep &&
           (Toggle(chartmanager::kKeyLightsActive) || Toggle(chartmanager::kKeyLightsLeadSectors));
}

bool ChartLightsOfWindow::BlinkActiveLights()
{
    // The callback stores each new on/off state in `lights_`, where Paint reads it.
    const bool changed = chartmanager::BlinkActiveLights(lights_, form_.LightRhythmCounters, Toggle(chartmanager::kKeyLightsActive),
                                                         [this](size_t i, bool on) { lights_[i].lit = on; });
    // Set even when no light changed, since the last chart layer pass may have switched the phase
    // off.
    flashPhase_ = true;
    return changed;
}

bool ChartLightsOfWindow::SelectLightAt(uint8_t mode, QPoint at)
{
    const bool bearingToolDown = form_.BearingBtn != nullptr && form_.BearingBtn->isChecked();
    // The redraw is requested only when the selection took effect; otherwise the caller gets false
    // and nothing is repainted.
    if (!pinned_.SelectLightAt(mode, at, lights_, form_.Scales.BandStep, bearingToolDown)) return false;
    loop::RequestFullRedraw();
    return true;
}

bool ChartLightsOfWindow::GeoToScreen(const ce::GeoPoint& p, QPoint& out) const
{
    return form_.MapBoxView != nullptr && form_.MapBoxView->GeoToScreen(p, out);
}

bool ChartLightsOfWindow::OwnShipValid() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    // A latitude of 90 or more is treated as no position, even when the state says it is known.
    return own.known && own.latitudeDeg < 90.0;
}

// Yields a screen point: the chart cursor while the active route's state is 2 or more, else own
// ship. It returns false when there is neither, or when own ship cannot be projected.
bool ChartLightsOfWindow::Probe(QPoint& at) const
{
    if (core::ActiveRoute != nullptr && core::ActiveRoute->state >= kRouteInHand && form_.ChartClicks != nullptr) {
        at = form_.ChartClicks->State.CursorPoint;
        return true;
    }
    if (!OwnShipValid()) return false;
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    return GeoToScreen(ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg), at);
}

bool ChartLightsOfWindow::ProbeInPanel() const
{
    QPoint probe;
    // Probe must succeed first, as `probe` has no meaningful position otherwise.
    return Probe(probe) && form_.MapBox != nullptr && form_.MapBox->rect().contains(probe);
}

void ChartLightsOfWindow::UpdateLightPositions()
{
    if (form_.MapBoxView == nullptr) return;
    for (chartmanager::TMapLightSector& light : lights_) GeoToScreen(light.position, light.screen);

    // The reference point of the in-sector test: the cursor while a route is in hand, else own
    // ship, else the view centre.
    QPoint reference = form_.ViewCentre;
    // Same choice as in Probe, but starting from the cursor's geographic position, so the
    // reference point follows the chart when the view moves. If neither branch applies, the view
    // centre set above remains.
    if (core::ActiveRoute != nullptr && core::ActiveRoute->state >= kRouteInHand && form_.ChartClicks != nullptr) {
        GeoToScreen(form_.ChartClicks->State.CursorGeo, reference);
    } else if (OwnShipValid()) {
        const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
        GeoToScreen(ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg), reference);
    }
    // Without an overlay painter there is no frame to read, and the chart is taken as unrotated.
    const float rotation = form_.OverlayPainter_ ? form_.OverlayPainter_->Frame().chartRotation : 0.0f;
    if (chartmanager::UpdateLightPositions(lights_, reference, rotation, Toggle(chartmanager::kKeyLightsLeadSectors),
                                           ProbeInPanel()))
        loop::RequestFullRedraw();  // the probe crossed the limit of a narrow white sector
    // Runs last, so the camera search receives lights whose screen positions have just been
    // renewed.
    if (form_.CameraLink_ != nullptr && form_.CameraLink_->State().controlOn) SelectCameraLight();
}

void ChartLightsOfWindow::SelectCameraLight()
{
    camera::CameraLinkState& link = form_.CameraLink_->State();
    chartmanager::CameraLightSearch search;
    search.bandStep = form_.Scales.BandStep;
    // The marker is the point the camera link aims at, where the view draws it now.
    search.cameraLinked = link.viewPointSet && GeoToScreen(link.viewPoint, search.marker);
    // The search works on a copy of the link's values. The auxiliary target and the two texts are
    // copied back afterwards; `target` is not.
    chartmanager::CameraLightTarget camera{link.target, link.targetAux, link.objectName, link.objectDescription};
    chartmanager::SelectCameraLight(search, lights_, descriptionPositions_, descriptions_, camera);
    link.targetAux = camera.targetAux;
    link.objectName = camera.text1;
    link.objectDescription = camera.text2;
}

void ChartLightsOfWindow::PaintChartLayer(QPainter& chartImage, bool panning)
{
    // Light sectors go onto the image first, so whatever the chart layer paints lies over them.
    PaintLightStep(chartImage);
    chartLayer_.PaintChartLayer(chartImage, panning);
}

void ChartLightsOfWindow::PaintLightStep(QPainter& canvas)
{
    // From here until the next BlinkActiveLights, Paint draws no flashing markers.
    flashPhase_ = false;
    if (!form_.DisplaySettings.AnyLightOption || form_.Scales.ScaleStep >= kLightsBelowStep || form_.MapBoxView == nullptr ||
        !form_.OverlayPainter_) {
        // Emptying the list also stops Paint from drawing markers for lights that are no longer
        // shown.
        lights_.clear();
        return;
    }
    UpdateLightPositions();
    const overlay::OverlayFrame& frame = form_.OverlayPainter_->Frame();
    const chartmanager::WindowColours& colours = chartmanager::WindowColourSettings;
    chartmanager::SectorPaintContext context;
    context.projection = this;
    context.chartRotationDeg = frame.chartRotation;
    // The form's own scale is preferred; the overlay frame's value stands in while the form's is
    // not positive.
    context.pixelsPerNm = form_.PixelsPerNm > 0.0f ? form_.PixelsPerNm : frame.pixelsPerNm;
    context.connHeight = core::SettingsBlock.conn_height;
    context.fullLightLines = Toggle(chartmanager::kKeyFullLightLines);
    context.leadSectors = Toggle(chartmanager::kKeyLightsLeadSectors);
    context.probeInPanel = ProbeInPanel();
    canvas.save();
    chartmanager::PaintLightSectors(canvas, pinned_, lights_, context, colours);

    const bool activeLights = Toggle(chartmanager::kKeyLightsActive);
    const bool leadSectors = context.leadSectors;
    const bool charactersShown = Toggle(chartmanager::kKeyLightsCharacter);
    const QRect area = form_.MapBox != nullptr ? form_.MapBox->rect() : QRect();
    LightLabelInputs labels;
    labels.lights = &lights_;
    labels.lightsCursorInfo = Toggle(chartmanager::kKeyLightsCursor);
    labels.context.displaySizeFactor = frame.displaySizeFactor;
    labels.context.chartRotation = frame.chartRotation;
    labels.context.chartArea = area;
    labels.textColour = colours.LabelTextColour;
    labels.background = overlay::clNone;
    static const QImage noCleanChart;  // a steady marker is only ever drawn, never erased here
    for (size_t i = 0; i < lights_.size(); ++i) {
        chartmanager::TMapLightSector& light = lights_[i];
        // Lights whose sector does not contain the reference point are skipped, unless start and
        // end are equal: 90 to 120 needs `inSector`, 90 to 90 always passes.
        if (!light.inSector && light.sectorStart != light.sectorEnd) continue;
        // Steady markers while the lights do not flash; a flashing marker is the overlay's.
        if (!activeLights && leadSectors)
            chartmanager::PaintLightFlash(canvas, true, QPoint(), area, light, noCleanChart, colours);
        // With the character option off, a label is drawn only for a light without rhythm that is
        // currently not lit, and only while active lights are on.
        if (!charactersShown && activeLights && light.periodClass == kNoRhythmClass && !light.lit)
            PaintLightLabel(canvas, canvas, labels, i, false, QPoint(), false);
    }
    canvas.restore();
}

void ChartLightsOfWindow::Paint(overlay::OverlayCanvas& on, bool tick)
{
    // Step 12 still gets markers, step 13 does not.
    if (on.frame.zoomStep >= kFlashesBelowZoomStep || !form_.DisplaySettings.AnyLightOption) return;
    // Repaints outside a tick reuse the stored positions, and the pan offset below shifts them to
    // the moved chart.
    if (tick) UpdateLightPositions();
    if (!flashPhase_ || !(Toggle(chartmanager::kKeyLightsActive) || Toggle(chartmanager::kKeyLightsLeadSectors))) return;
    const QPoint pan = on.frame.OverlayPanOffset;
    const QRect area = on.primitives.chartArea;
    on.canvas.save();
    for (chartmanager::TMapLightSector& light : lights_) {
        if (!light.lit) continue;
        chartmanager::PaintLightFlash(on.canvas, true, pan, area, light, form_.OverlayPainter_->ChartImageInPass(),
                                      chartmanager::WindowColourSettings);
        // The marker is drawn shifted by the pan, so the dirty area must be shifted equally;
        // otherwise the wrong patch would be marked for repainting and the flash could stay
        // behind.
        overlay::AddDirtyAround(light.screen + pan, kFlashDirtyHalf);
    }
    on.canvas.restore();
}

}  // namespace korvan::mainwindow
