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

namespace korvan::core {
struct R_typ;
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

// The route warning panel `WpErrPanel` is shown while `route` (with an id and two waypoints or
// more) has a waypoint whose turn does not fit, and hidden otherwise; the panels are laid out
// again when it changes.
void ShowRouteWarningPanel(TForm1& form, const core::R_typ& route);

// Layer 23: the route warning panel for the route in hand.
class RouteWarningPanelLayer final : public overlay::LayerPainter {
public:
    explicit RouteWarningPanelLayer(TForm1& form) : form_(form) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    TForm1& form_;
};

// The drawing tools' state for the overlay, from the chart clicks, the value entry and the
// store's data transfer area.
class DrawingFeedbackOfWindow final : public overlay::ProgramForDrawingFeedback {
public:
    DrawingFeedbackOfWindow(const TForm1& form, chartmanager::clicks::ChartClicks& clicks,
                            chartmanager::clicks::ObjectStoreForChartClicks& store, const CrossBearingPanel& crossPanel,
                            MarinerObjects& objects, overlay::RouteLegPainter& routes)
        : form_(form), clicks_(clicks), store_(store), crossPanel_(crossPanel), objects_(objects), routes_(routes)
    {
    }
    overlay::DrawingForOverlay Drawing() const override;
    void SetCursorPosition(const ce::GeoPoint& at) override;
    overlay::MarinerObjectPainter& ObjectPainter() override;
    overlay::RouteLegPainter& RoutePainter() override { return routes_; }
    core::R_typ& RouteInHand() override;

private:
    const TForm1& form_;
    chartmanager::clicks::ChartClicks& clicks_;
    chartmanager::clicks::ObjectStoreForChartClicks& store_;
    const CrossBearingPanel& crossPanel_;
    MarinerObjects& objects_;
    overlay::RouteLegPainter& routes_;
};

}  // namespace korvan::mainwindow
