/*
 * Keeps the curved EBL's line up to date and paints it when it crosses the view. Ticks bring in
 * own-ship data, while every pass picks up changed settings before the geometry is read.
 */
#include "overlay/navtools/CurvedEblLayer.h"

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GeoCross.h"

namespace korvan::overlay {

namespace {

constexpr int kBoundsMargin = 3;

}  // namespace

void CurvedEblLayer::Paint(OverlayCanvas& on, bool tick)
{
    CEBLManager& cebl = program_.CurvedEbl();
    CurvedEblLine& curve = cebl.line;
    if (!cebl.show || cebl.mode == CeblMode::Off || cebl.turnNm <= 0 || !program_.OwnShipCurrent()) {
        curve.Forget();
        return;
    }
    if (tick) {
        // One snapshot supplies both the position and the lead distance, so the two belong
        // together.
        const CurvedEblLeadInput lead = program_.LeadInput();
        curve.UpdateOwnShip(cebl, lead.own, program_.CourseOverGround(), program_.Heading(), CurvedEblLeadNm(lead));
    }
    // Follow does nothing on a forgotten line, so after Forget the line returns only with the next
    // tick.
    curve.Follow(cebl);
    const CurvedEblLine::Line& line = curve.Geometry();
    ce::GeoRect viewRect{};
    if (!curve.Computed() || !on.view.GetViewRect(viewRect) || !ce::geo::cross(line.bounds, viewRect)) return;
    curve.Paint(on, on.frame.palette.RESBL);
    QPoint a, b;
    if (!on.view.GeoToScreen({line.bounds.west, line.bounds.north}, a) ||
        !on.view.GeoToScreen({line.bounds.east, line.bounds.south}, b))
        return;
    // On a turned chart north-west need not be the upper left corner, hence normalized().
    const QRect box = QRect(ApplyPanOffset(on.frame, a), ApplyPanOffset(on.frame, b)).normalized();
    AddOverlayDirtyRect(box.left() - kBoundsMargin, box.top() - kBoundsMargin, box.right() + kBoundsMargin,
                        box.bottom() + kBoundsMargin);
}

}  // namespace korvan::overlay
