/*
 * Passes each paint call on to the painter registered for it, and logs a gap once instead of
 * failing. Set fills a slot per layer; PaintLayer looks the slot up, and an empty one leads to
 * NameUnsetOnce, which reports all empty slots together. The chart-image painter is held apart,
 * with a log flag of its own.
 */
#include "overlay/OverlayLayerTable.h"

#include "platform/win/Trace.h"

namespace korvan::overlay {

namespace {
// Layer numbers start at 1 and slots at 0, so layer 52 lands in slot 51.
constexpr size_t IndexOf(OverlayLayer layer) { return size_t(int(layer) - int(OverlayLayer::AnchorDropPlanning)); }
}  // namespace

void OverlayLayerTable::Set(OverlayLayer layer, LayerPainter& painter) { layers_[IndexOf(layer)] = &painter; }

void OverlayLayerTable::SetChartImage(ChartImageLayerPainter& painter) { chartImage_ = &painter; }

std::vector<OverlayLayer> OverlayLayerTable::Unset() const
{
    std::vector<OverlayLayer> unset;
    for (int i = 0; i < kOverlayLayerCount; ++i)
        if (!layers_[size_t(i)]) unset.push_back(OverlayLayer(i + int(OverlayLayer::AnchorDropPlanning)));
    return unset;
}

void OverlayLayerTable::NameUnsetOnce()
{
    if (unsetNamed_) return;
    // Set before the names are gathered, so later calls return at once, even if a painter is
    // replaced or added afterwards.
    unsetNamed_ = true;
    std::string names;
    for (OverlayLayer layer : Unset()) {
        if (!names.empty()) names += ", ";
        names += LayerName(layer);
    }
    if (!names.empty()) win::Trace("OverlayLayerTable", "overlay layers without a painter: " + names);
}

void OverlayLayerTable::PaintLayer(OverlayLayer layer, OverlayCanvas& on, bool tick)
{
    if (LayerPainter* painter = layers_[IndexOf(layer)]) {
        painter->Paint(on, tick);
        return;
    }
    NameUnsetOnce();
}

void OverlayLayerTable::PaintChartLayer(QPainter& chartImage, bool panning)
{
    if (chartImage_) {
        chartImage_->PaintChartLayer(chartImage, panning);
        return;
    }
    if (chartImageNamed_) return;
    chartImageNamed_ = true;
    win::Trace("OverlayLayerTable", "no painter for the chart-image layers and track time labels");
}

void OverlayLayerTable::DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind)
{
    if (chartImage_) chartImage_->DrawTrackTimeLabel(chartImage, at, courseX10, time, kind);
    else PaintChartLayer(chartImage, false);  // names the missing painter once, paints nothing
}

}  // namespace korvan::overlay
