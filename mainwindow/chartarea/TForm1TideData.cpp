// The tide and stream stations of the chart box's view on the chart: every 100 ms pass asks the tide
// manager for the stations of the view's area at its scale and time, and the worker's answer
// (WM_TIDE_MAPDATA_READY) places their symbols and repaints the overlay.

#include <cmath>
#include <exception>

#include "chartview/MapView.h"
#include "core/helpers/ShipTime.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/tides/ForTides.h"
#include "platform/win/Trace.h"
#include "tides/TTManager.h"

namespace korvan::mainwindow {

void TForm1::UpdateTideMapData()
{
    if (!TideManager || !TideManager->IsMapDataActive() || !MapBoxView || !MapBoxView->initialized()) return;
    ce::GeoRect area{};
    if (!MapBoxView->GetViewRect(area)) return;
    TideManager->UpdateMapDataForArea(area, int32_t(std::lround(MapBoxView->GetScale())), core::NowWithOffset());
}

void TForm1::OnTideMapDataReady()
{
    if (!MapBoxView) return;
    try {
        if (!TideManager || !TideManager->IsMapDataActive()) return;
        // Also after a failed request: the symbols of the emptied maps go from the chart.
        ReceiveTideMapData(*TideManager, *MapBoxView);
        PaintOverlay(false);
    } catch (const std::exception& e) {
        win::LogError("TForm1::OnTideMapDataReady", e.what());
    }
}

}  // namespace korvan::mainwindow
