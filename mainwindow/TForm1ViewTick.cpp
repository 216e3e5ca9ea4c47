/*
 * Passes the periodic tick's chart work on to the main window and, where there is one, to the
 * chart lights. The repaint methods first redraw through the form and then call update() on the
 * box concerned, which queues the actual painting.
 */
#include "mainwindow/TForm1ViewTick.h"

#include "chartview/MapView.h"
#include "core/helpers/AlertDisplay.h"
#include "mainwindow/ChartLightsOfWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void ChartViewsForTick::HandleDangerResults() { core::RefreshDangerObjects(); }

void ChartViewsForTick::PlaceLinkMark(double latitudeDeg, double longitudeDeg)
{
    // The arguments swap places here: toGeoPoint takes the longitude first.
    linkMark_.position = ce::geo::toGeoPoint(longitudeDeg, latitudeDeg);
}

void ChartViewsForTick::ChartViewChanged()
{
    form_.ChartViewChanged();
    if (lights_ != nullptr) lights_->CollectLights();
}

bool ChartViewsForTick::ActiveLightsWanted() const { return lights_ != nullptr && lights_->BlinkWanted(); }

void ChartViewsForTick::BlinkActiveLights()
{
    // There is no null test here, so ActiveLightsWanted must have returned true first. The overlay
    // is painted again only when the lights report a change.
    if (lights_->BlinkActiveLights()) PaintOverlayPartly();
}

void ChartViewsForTick::RepaintChartAndOverlay()
{
    form_.RepaintChart();
    form_.PaintOverlay(true);
    form_.MapBox->update();
}

void ChartViewsForTick::PaintOverlayPartly()
{
    form_.PaintOverlay(false);
    form_.MapBox->update();
}

void ChartViewsForTick::RepaintOverview() { form_.MiniBox->update(); }

bool ChartViewsForTick::ThirdViewExists() const { return form_.ThirdView != nullptr && form_.ThirdView->initialized(); }

bool ChartViewsForTick::RemoteSchemeDiffers() const
{
    // An empty answer means there is no remote scheme to compare, and the result is false, as it
    // is without a main view.
    const std::optional<int32_t> remote = form_.RemoteColourScheme();
    return remote && form_.MainView != nullptr && *remote != form_.MainView->colourScheme();
}

void ChartViewsForTick::ProduceScreenImage() { form_.ProduceScreenImage(); }

void ChartViewsForTick::ResizeOverviewPanel() { form_.ResizeOverviewPanel(); }


}  // namespace korvan::mainwindow
