#pragma once
// The overlay layers of tide data: the marker of the station selected in the tide window, the
// stream arrows and station marks of the stations in view, and the texts of the station under
// the cursor. Main thread only, inside the overlay pass.

#include "overlay/OverlayLayerTable.h"
#include "overlay/targets/TidesForOverlay.h"

namespace korvan::overlay {

class SelectedTideStationLayer final : public LayerPainter {
public:
    explicit SelectedTideStationLayer(const TidesForOverlay& tides) : tides_(tides) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const TidesForOverlay& tides_;
};

class TidalStreamsAndStationsLayer final : public LayerPainter {
public:
    explicit TidalStreamsAndStationsLayer(const TidesForOverlay& tides) : tides_(tides) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const TidesForOverlay& tides_;
};

class TideTextsLayer final : public LayerPainter {
public:
    explicit TideTextsLayer(const TidesForOverlay& tides) : tides_(tides) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const TidesForOverlay& tides_;
};

// Four corner brackets around `at` (corners at +-20 pixels, legs of 10) in SNDG2; +-22 is dirty.
void DrawSelectionMarker(OverlayCanvas& on, QPoint at);

}  // namespace korvan::overlay
