/*
 * Works out where the bearing tool's line starts and ends, then draws the line and its range
 * circle in a later layer of the same overlay pass. FindEnds takes a snapshot of the tool, lets
 * ToolEndsOf solve the geodesy, projects both points and stores the result in the members that
 * Draw reads. found_ is the handshake between the two: it is set only when every step succeeded,
 * and Draw resets it. The link mark's layer is independent of this and does its projection and
 * drawing in a single step.
 */
#include "overlay/navtools/BearingToolLayers.h"

#include <cmath>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/navtools/GeoCircle.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

struct ToolEnds {
    ce::GeoPoint start{};
    ce::GeoPoint end{};
    double rangeNm = 0.0;     // the circle's radius
    double bearingDeg = 0.0;  // start to end
};

// The tool's start and end positions and the measured distance; false without a start.
bool ToolEndsOf(const BearingToolForOverlay& tool, const ce::GeoPoint& cursor, ToolEnds& ends)
{
    // A picked origin works without an own-ship position; otherwise the tool needs a valid one.
    if (tool.pickedOrigin) {
        ends.start = tool.origin;
    } else {
        if (!tool.ownPositionValid) return false;
        ends.start = tool.ownPosition;
    }
    // The panel comes first: while it is shown, the fixed end, the cursor and the cross value are
    // not looked at. A relative bearing of 30 on heading 350 makes 380, which fmod brings to 20.
    if (tool.panelShown) {
        double bearing = tool.panelBearingDeg + (tool.panelRelative ? tool.headingDeg : 0.0);
        bearing = std::fmod(bearing, 360.0);
        if (ce::geo::DirPosComputation(ends.start, ends.end, ce::geo::deg2rad(bearing), tool.panelRangeNm) != 0)
            return false;
        ends.rangeNm = tool.panelRangeNm;
        ends.bearingDeg = bearing;
        return true;
    }
    if (tool.fixedEnd) {
        if (tool.pickedOrigin) {
            if (!tool.ownPositionValid) return false;
            ends.end = tool.ownPosition;
        } else {
            ends.end = tool.fixedEndPoint;
        }
    } else {
        ends.end = cursor;
    }
    // Measured before the cross value is looked at, because the cross-bearing case below reuses
    // this distance.
    double distanceNm = 0.0, bearingRad = 0.0;
    if (ce::geo::InvPosComputation(ends.start, ends.end, &distanceNm, &bearingRad) != 0) return false;
    ends.rangeNm = distanceNm;
    ends.bearingDeg = ce::geo::rad2deg(bearingRad);
    // A fixed end keeps its measured values; a cross value moves only an end that follows the
    // cursor.
    if (tool.fixedEnd) return true;
    if (tool.crossValueIsRange && tool.crossValue > 0.0) {
        double towardsCursor = 0.0;
        if (ce::geo::InvPosComputation(ends.start, cursor, nullptr, &towardsCursor) != 0 ||
            ce::geo::DirPosComputation(ends.start, ends.end, towardsCursor, tool.crossValue) != 0)
            return false;
        ends.rangeNm = tool.crossValue;
        ends.bearingDeg = ce::geo::rad2deg(towardsCursor);
    } else if (!tool.crossValueIsRange && tool.crossValue > 0.0 && tool.crossValue <= 360.0) {
        // 45 becomes 225, and 270 becomes 450 and then 90. rangeNm stays the distance measured to
        // the cursor, so only the direction changes.
        double reciprocal = tool.crossValue + 180.0;
        if (reciprocal > 360.0) reciprocal -= 360.0;
        if (ce::geo::DirPosComputation(ends.start, ends.end, ce::geo::deg2rad(reciprocal), distanceNm) != 0) return false;
        ends.bearingDeg = reciprocal;
    }
    return true;
}

}  // namespace

void BearingToolLayers::FindEnds(OverlayCanvas& on)
{
    // Reset first, so that each early return below leaves Draw with nothing to draw.
    found_ = false;
    BearingToolForOverlay tool = program_.BearingTool();
    if (!tool.buttonDown) return;
    if (!tool.crossValueIsRange && tool.crossValue > 360.0) {
        program_.ClearCrossBearing();
        // The snapshot was taken before the panel was cleared, so its copy is zeroed too; this
        // pass then already counts the bearing as none.
        tool.crossValue = 0.0;
    }
    ToolEnds ends;
    if (!ToolEndsOf(tool, on.frame.cursorGeo, ends)) return;
    QPoint start, end;
    if (!on.view.GeoToScreen(ends.start, start) || !on.view.GeoToScreen(ends.end, end)) return;
    start_ = ApplyPanOffset(on.frame, start);
    end_ = ApplyPanOffset(on.frame, end);
    centre_ = ends.start;
    rangeNm_ = ends.rangeNm;
    bearingDeg_ = ends.bearingDeg;
    pickedOrigin_ = tool.pickedOrigin;
    found_ = true;
    const QPoint d = end_ - start_;
    // The half side is the line's length on screen, rounded up past the fraction: an end 300
    // across and 400 down gives 501. The squares are formed in double so that far-off points can't
    // overflow int.
    AddDirtyAround(start_, int(std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y())) + 1);
}

void BearingToolLayers::Draw(OverlayCanvas& on)
{
    if (!found_) return;
    // Used up here, so one set of end points is drawn once at most.
    found_ = false;
    const Colour colour = on.frame.palette.NINFO;
    SetPen(on.canvas, colour, 1);
    if (pickedOrigin_) {
        on.canvas.setBrush(ToQColor(colour));
        on.canvas.drawEllipse(start_, kOriginDotRadius, kOriginDotRadius);
        // Without this the range circle's shape could be filled with the dot's colour.
        on.canvas.setBrush(Qt::NoBrush);
    }
    DrawLine(on.canvas, colour, kLineWidth, start_, end_, kDashDot);
    on.canvas.setPen(QPen(ToQColor(colour), kRingWidth, Qt::DashDotLine));
    DrawGeoCircle(on, centre_, rangeNm_, bearingDeg_);
    // Leaves a solid pen on the canvas, so the dash-dot pattern doesn't carry over to later
    // drawing with the same pen.
    on.canvas.setPen(QPen(ToQColor(colour), kRingWidth, Qt::SolidLine));
}

void ChartPositionLinkMarkLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const ChartPositionLinkMark mark = program_.LinkMark();
    if (!mark.phaseOn) return;
    QPoint p;
    if (!on.view.GeoToScreen(mark.position, p)) return;
    p = ApplyPanOffset(on.frame, p);
    SetPen(on.canvas, on.frame.palette.DNGHL, kWidth);
    on.canvas.drawLine(p.x() - kHalfCross, p.y() - kHalfCross, p.x() + kHalfCross, p.y() + kHalfCross);
    on.canvas.drawLine(p.x() - kHalfCross, p.y() + kHalfCross, p.x() + kHalfCross, p.y() - kHalfCross);
    // The extra 4 pixels cover the wide pen, which reaches past the ends of the cross.
    AddDirtyAround(p, kHalfCross + 4);
}

}  // namespace korvan::overlay
