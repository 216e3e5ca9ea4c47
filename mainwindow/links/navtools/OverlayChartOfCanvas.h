#pragma once
// The overlay frame's view as the equipment drawings need it: positions in overlay pixels (the
// main chart view's point moved by the frame's pan offset), the view's rectangle, the chart
// area and the overlay's dirty rectangle.

#include "chartview/MapView.h"
#include "navtools/acr/AcrNeeds.h"
#include "navtools/trinav/TriNavManager.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayFrame.h"

namespace korvan::mainwindow {

class OverlayChartOfCanvas final : public navtools::ChartForAcrPaint, public navtools::ChartForTriNav {
public:
    explicit OverlayChartOfCanvas(overlay::OverlayCanvas& on) : on_(on) {}
    bool GeoToScreen(const ce::GeoPoint& position, QPoint& out) const override
    {
        if (!on_.view.GeoToScreen(position, out)) return false;
        out = overlay::ApplyPanOffset(on_.frame, out);
        return true;
    }
    bool GetViewRect(ce::GeoRect& out) const override { return on_.view.GetViewRect(out); }
    QRect ChartArea() const override { return on_.primitives.chartArea; }
    void AddDirtyRect(int left, int top, int right, int bottom) override
    {
        overlay::AddOverlayDirtyRect(left, top, right, bottom);
    }

private:
    overlay::OverlayCanvas& on_;
};

}  // namespace korvan::mainwindow
