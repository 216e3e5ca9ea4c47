#pragma once
// The painters of the overlay layers and of the chart-image layer, one per layer, set by the
// composition root. A layer without a painter paints nothing; the first full pass names every
// such layer once in the log, so a painter that was never set shows there.

#include <array>
#include <string>
#include <vector>

#include "overlay/OverlayNeeds.h"

namespace korvan::overlay {

// The painter of one overlay layer; it paints when its own conditions hold.
class LayerPainter {
public:
    virtual ~LayerPainter() = default;
    virtual void Paint(OverlayCanvas& on, bool tick) = 0;
};

// The painter of the chart-image layers drawn after each chart repaint, and of the track
// time labels drawn into the chart image.
class ChartImageLayerPainter {
public:
    virtual ~ChartImageLayerPainter() = default;
    virtual void PaintChartLayer(QPainter& chartImage, bool panning) = 0;
    // kind 1 own track, 2 second track, 3 forced point; course in tenths of a degree.
    virtual void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) = 0;
};

class OverlayLayerTable final : public PaintersForOverlay {
public:
    // `painter` must outlive the table. Setting a layer twice replaces its painter.
    void Set(OverlayLayer layer, LayerPainter& painter);
    void SetChartImage(ChartImageLayerPainter& painter);

    // The layers that have no painter, in drawing order.
    std::vector<OverlayLayer> Unset() const;
    bool ChartImageSet() const { return chartImage_ != nullptr; }

    void PaintLayer(OverlayLayer layer, OverlayCanvas& on, bool tick) override;
    void PaintChartLayer(QPainter& chartImage, bool panning) override;
    void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) override;

private:
    void NameUnsetOnce();

    std::array<LayerPainter*, kOverlayLayerCount> layers_{};
    ChartImageLayerPainter* chartImage_ = nullptr;
    bool unsetNamed_ = false;
    bool chartImageNamed_ = false;
};

}  // namespace korvan::overlay
