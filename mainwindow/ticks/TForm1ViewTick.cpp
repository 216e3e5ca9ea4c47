#include "mainwindow/ticks/TForm1ViewTick.h"

#include <QToolButton>

#include <algorithm>

#include "chartmanager/keys/MainKeyCommands.h"
#include "chartview/MapView.h"
#include "core/helpers/AlertDisplay.h"
#include "mainwindow/chartsettings/ChartLightsOfWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "reports/navprogram/TZManager.h"
#include "mainwindow/chartarea/ZoomPreviewFrame.h"
#include "mainwindow/form/PaintBox.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::mainwindow {

void ChartViewsForTick::HandleDangerResults() { core::RefreshDangerObjects(); }

void ChartViewsForTick::PollTimeZeroLink()
{
    // The TimeZero link's next request, then the re-centring of a chart that follows a radar. A
    // changed range or rotation of the radar asks for it as well.
    if (reports::navprogram::TZManager* timeZero = CompositionRoot::TimeZeroOf(form_); timeZero && timeZero->Enabled())
        timeZero->Poll();
    // The keypad's requests for the TimeZero link follow its poll (dropped while the link is off).
    if (chartmanager::keys::MainKeyCommands* keys = form_.Keys()) keys->PollTimeZeroKeys();
    sentences::TargetInputsState& radar = sentences::TargetInputs;
    if (radar.chartUpdateRequested) {
        radar.chartUpdateRequested = false;
        if (form_.RadarOrientation) form_.AutoCentreWanted = true;
    }
    // The radar's range is fitted to the view once the view's extent is known.
    chartmanager::ScaleState& scales = form_.Scales;
    const bool viewKnown = scales.MainScale > 0 && scales.ViewGeoRect.north > scales.ViewGeoRect.south;
    if (form_.AutoCentreWanted && form_.RadarOrientation && form_.AutoBtn->isChecked() && viewKnown) {
        scales.RadarRangeScale = sentences::radarRangeScale;
        form_.SetScaleStep(false);
    }
}

void ChartViewsForTick::PlaceLinkMark(double latitudeDeg, double longitudeDeg)
{
    linkMark_.position = ce::geo::toGeoPoint(longitudeDeg, latitudeDeg);
}

void ChartViewsForTick::ChartViewChanged()
{
    form_.ChartViewChanged();
    // What the scale steps read of the view: its displayed scale, centre and size.
    chartmanager::ScaleState& scales = form_.Scales;
    scales.MainScale = uint32_t(std::max<int32_t>(form_.CurrentScale, 0));
    scales.ChartCentre = form_.ViewCentre;
    scales.ChartPanelSize = form_.MapBox->size();
    if (chartview::GeoRect extent; form_.MainView && form_.MainView->GetViewRect(extent)) scales.ViewGeoRect = extent;
    if (lights_ != nullptr) lights_->CollectLights();
}

bool ChartViewsForTick::ActiveLightsWanted() const { return lights_ != nullptr && lights_->BlinkWanted(); }

void ChartViewsForTick::BlinkActiveLights()
{
    if (lights_->BlinkActiveLights()) PaintOverlayPartly();
}

bool ChartViewsForTick::RepaintChartAndOverlay()
{
    form_.RepaintChart();
    const bool drawn = form_.PaintOverlay(true);
    OverlayRepainted();
    return drawn;
}

void ChartViewsForTick::PaintOverlayPartly()
{
    form_.PaintOverlay(false);
    OverlayRepainted();
}

// The repainted overlay replaces a zoom preview frame; the next scale step starts a new one.
void ChartViewsForTick::OverlayRepainted()
{
    form_.MapBox->update();
    form_.Scales.ZoomPreviewPending = false;
    ZoomPreviewFrame::Clear(*form_.MapBox);
}

void ChartViewsForTick::RepaintOverview() { form_.MiniBox->update(); }

bool ChartViewsForTick::ThirdViewExists() const { return form_.ThirdView != nullptr && form_.ThirdView->initialized(); }

void ChartViewsForTick::ProduceScreenImage() { form_.ProduceScreenImage(); }

void ChartViewsForTick::ResizeOverviewPanel() { form_.ResizeOverviewPanel(); }

void ChartViewsForTick::ClearAlertListMarker() { form_.AlertObjectShown = false; }

}  // namespace korvan::mainwindow
