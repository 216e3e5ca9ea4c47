#pragma once
// The editing feedback the overlay draws for the drawing tools: while a symbol is being placed,
// the chosen symbol in the chosen colour follows the cursor; the route index tool's preview,
// the cross-bearing point and the shape being drawn read the chart clicks' tool state.

#include "overlay/OverlayLayerTable.h"
#include "overlay/editing/DrawingFeedback.h"

namespace korvan::chartmanager::clicks {
class ChartClicks;
class ObjectStoreForChartClicks;
}

namespace korvan::mainwindow {

class TForm1;
class CrossBearingPanel;
struct MarinerObjects;

// Layer 26: the symbol being placed, at the cursor.
class PlacedSymbolLayer final : public overlay::LayerPainter {
public:
    explicit PlacedSymbolLayer(TForm1& form) : form_(form) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    TForm1& form_;
};

// The drawing tools' state for the overlay, from the chart clicks, the value entry and the
// store's data transfer area.
class DrawingFeedbackOfWindow final : public overlay::ProgramForDrawingFeedback {
public:
    DrawingFeedbackOfWindow(chartmanager::clicks::ChartClicks& clicks, chartmanager::clicks::ObjectStoreForChartClicks& store,
                            const CrossBearingPanel& crossPanel, MarinerObjects& objects)
        : clicks_(clicks), store_(store), crossPanel_(crossPanel), objects_(objects)
    {
    }
    overlay::DrawingForOverlay Drawing() const override;
    void SetCursorPosition(const ce::GeoPoint& at) override;
    overlay::MarinerObjectPainter& ObjectPainter() override;

private:
    chartmanager::clicks::ChartClicks& clicks_;
    chartmanager::clicks::ObjectStoreForChartClicks& store_;
    const CrossBearingPanel& crossPanel_;
    MarinerObjects& objects_;
};

}  // namespace korvan::mainwindow
