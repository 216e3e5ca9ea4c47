/*
 * Places own ship's marks on the screen and draws them, sharing the results of each step through
 * the overlay frame. The frame's own-ship and second-position screen points are read here but not
 * set, so they must be filled first. ComputeHeadingLines must run before
 * DrawOwnShipVectorAndLines, which draws from the beam points and line end it stored. Points are
 * kept in the frame without the pan offset, which is added when they are drawn or marked dirty;
 * the hull outline is the exception and is stored already shifted.
 */
#include "overlay/OwnShipMarks.h"

#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "chartview/MapView.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/SpeedVector.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

constexpr double kDegToRad = M_PI / 180.0;
constexpr double kMetresPerNm = 1852.0;
constexpr int kLongHeadingLine = 3400;   // pixels
constexpr int kShortHeadingLine = 260;   // pixels
constexpr int kMinBeamHalfLine = 30;     // pixels
constexpr int kLargeScaleStepsBelow = 17;
constexpr size_t kDangerAreaCorners = 5;

// Latitude and longitude both 0 stand for no position; a point with just one of them 0 still
// counts as known.
bool Known(const ce::GeoPoint& p) { return p.lat != 0 || p.lon != 0; }

void SymbolPen(OverlayCanvas& on, Colour colour)
{
    // The floor of 3 pixels keeps the symbol readable where 0.9 mm comes to fewer.
    SetPen(on.canvas, colour, std::max(3, MmPixels(on.frame, 0.9)));
    on.canvas.setBrush(Qt::NoBrush);
}

// The two circles of the own-ship and second-position symbols; the outer square is marked.
void TwoCircles(OverlayCanvas& on, QPoint centre)
{
    // The minimum radii keep the 1 to 2 ratio of the millimetre sizes, so the circles stay apart
    // on a coarse screen.
    const int inner = std::max(6, MmPixels(on.frame, 1.5));
    const int outer = std::max(12, MmPixels(on.frame, 3.0));
    on.canvas.drawEllipse(centre, inner, inner);
    on.canvas.drawEllipse(centre, outer, outer);
    AddDirtyAround(centre, outer + 4);
}

// With the symbol option off, the circles still appear while the heading counter is 0, so own ship
// keeps a mark when there is no heading to show.
bool ShowCircles(const OwnShipForOverlay& own) { return core::SettingsBlock.shipsign != 0 || own.headingCounter == 0; }

QPoint ScreenPoint(const OverlayCanvas& on, const ce::GeoPoint& p)
{
    QPoint out;
    on.view.GeoToScreen(p, out);
    return out;
}

}  // namespace

void ComputeVectorEndPoint(OverlayCanvas& on, const OwnShipForOverlay& own, bool tick)
{
    OverlayFrame& frame = on.frame;
    frame.vectorEndGeo = own.position;
    // Distance is minutes times speed over 60: 6 minutes at speed 10 gives 1. At speed 0 or below
    // the end point stays on own position.
    if (own.speedOverGround > 0)
        ce::geo::DirPosComputation_f(own.position, frame.vectorEndGeo, float(own.courseOverGround * kDegToRad),
                                     float(own.vectorMinutes * own.speedOverGround / 60.0));
    on.view.GeoToScreen(frame.vectorEndGeo, frame.vectorEnd);
    if (tick) AddDirtyAround(ApplyPanOffset(frame, frame.vectorEnd), 10);
}

bool OutlineForm(const OverlayFrame& frame, const OwnShipForOverlay& own, bool replay)
{
    // The beam is in metres, hence the division by metres per nautical mile. Both sides of the
    // comparison below are cut to whole pixels: a 32 m beam at 740 pixels per mile is 12.8, cut to
    // 12, which just passes at 4 pixels per mm (3 x 4 = 12).
    const int beamPixels = int(core::SettingsBlock.boat_width / kMetresPerNm * frame.pixelsPerNm);
    return (replay || own.headingSensorCurrent) && core::SettingsBlock.shipoutline != 0 &&
           frame.zoomStep < kLargeScaleStepsBelow && beamPixels >= int(3.0f * frame.pixelsPerMm);
}

void DrawOwnShipDangerArea(OverlayCanvas& on, const OwnShipForOverlay& own)
{
    // The size check protects the fixed loop over five corners; further corners are ignored.
    if (!own.positionValid || !own.dangerCheckFoundDanger || own.dangerCheckArea.size() < kDangerAreaCorners) return;
    QPolygon zone;
    for (size_t i = 0; i < kDangerAreaCorners; ++i) {
        // Shifted with the other own-ship marks while the chart is dragged.
        const QPoint p = ApplyPanOffset(on.frame, ScreenPoint(on, own.dangerCheckArea[i]));
        AddDirtyAround(p, 2);
        zone << p;
    }
    on.canvas.setPen(QPen(ToQColor(on.frame.palette.SYTRK), 1, Qt::DotLine));
    // A polyline does not close itself: five points give four edges, so the zone is closed when
    // the fifth corner repeats the first.
    on.canvas.drawPolyline(zone);
    on.canvas.setPen(QPen(ToQColor(on.frame.palette.SYTRK), 1, Qt::SolidLine));
    on.canvas.setBrush(Qt::NoBrush);
}

void DrawSecondPositionSymbol(OverlayCanvas& on, const OwnShipForOverlay& own)
{
    const ce::GeoPoint& second = own.secondPosition;
    if (second.lat == 0 || second.lon == 0 || core::SettingsBlock.ship_pos2_show == 0) return;
    // A timeout below 0 means not current. With timeouts -1 and 5 the symbol is drawn in mode 2
    // but not in the other modes.
    const bool bothCurrent = own.timeouts[0] >= 0 && own.timeouts[1] >= 0;
    const bool eitherCurrent = own.timeouts[0] >= 0 || own.timeouts[1] >= 0;
    if (!bothCurrent && !(own.secondPositionMode == 2 && eitherCurrent)) return;
    SymbolPen(on, on.frame.palette.SYTRK);
    if (ShowCircles(own)) TwoCircles(on, ApplyPanOffset(on.frame, on.frame.secondPosition));
}

void DrawOwnShipSymbol(OverlayCanvas& on, const OwnShipForOverlay& own, bool replay)
{
    OverlayFrame& frame = on.frame;
    if (!Known(own.conning) || !own.positionValid) return;
    SymbolPen(on, frame.palette.SHIPS);
    const double heading = own.heading * kDegToRad;
    // Adding the heading to each stored angle turns the hull with the ship. Point 0 also serves as
    // the conning mark, which is stored even when the circles are drawn instead of the outline.
    auto outlinePoint = [&](int i) {
        ce::GeoPoint p = own.conning;
        ce::geo::DirPosComputation(own.conning, p, heading + core::HullOutlineAngle[size_t(i)],
                                   core::HullOutlineDistance[size_t(i)]);
        return p;
    };
    frame.conningGeo = outlinePoint(0);
    frame.conning = ScreenPoint(on, frame.conningGeo);

    if (OutlineForm(frame, own, replay)) {
        frame.outline[0] = ApplyPanOffset(frame, frame.conning);
        for (int i = 1; i < core::kHullOutlinePoints; ++i)
            frame.outline[size_t(i)] = ApplyPanOffset(frame, ScreenPoint(on, outlinePoint(i)));
        // Repeating the first point closes the hull, since it is drawn as a polyline.
        frame.outline[5] = frame.outline[0];
        for (const QPoint& p : frame.outline) AddDirtyAround(p, 2);
        on.canvas.drawPolyline(QPolygon(QList<QPoint>(frame.outline.begin(), frame.outline.end())));
        if (own.radarPanelShown) {
            const QPoint a = ApplyPanOffset(frame, ScreenPoint(on, own.radarAntenna));
            const int d = std::max(1, MmPixels(frame, 0.55));
            on.canvas.setPen(QPen(ToQColor(frame.palette.SHIPS), 1));
            on.canvas.drawLine(a.x() - d, a.y() - d, a.x() + d + 1, a.y() + d + 1);
            on.canvas.drawLine(a.x() - d, a.y() + d, a.x() + d + 1, a.y() - d - 1);
        }
        // The outline replaces the circles, and the route-check ring below is skipped with them.
        return;
    }
    const QPoint centre = ApplyPanOffset(frame, frame.ownShip);
    if (ShowCircles(own)) TwoCircles(on, centre);
    if (own.routeCheckEndIsOwnShip) {
        // The ring's radius is 1.5 times the outer circle's, in pixels (18 to 12) and in
        // millimetres (4.5 to 3.0), so the two do not touch.
        const int r = std::max(18, MmPixels(frame, 4.5));
        on.canvas.setPen(QPen(ToQColor(frame.palette.ARPAT), on.canvas.pen().width()));
        on.canvas.drawEllipse(centre, r, r);
        AddDirtyAround(centre, r + 6);
        SymbolPen(on, frame.palette.SHIPS);
    }
}

bool HeadingLinesShown(const OwnShipForOverlay& own, bool replay)
{
    // In replay a heading of exactly 0 is taken as no heading, unless the counter is above 0.
    return own.headingCounter > 0 || (replay && own.heading != 0);
}

void ComputeHeadingLines(OverlayCanvas& on, const OwnShipForOverlay& own)
{
    OverlayFrame& frame = on.frame;
    // Taking off the chart rotation turns the true heading into an angle from the top of the
    // screen.
    const double a = (own.heading - frame.chartRotation) * kDegToRad;
    const bool longLine = core::IniGlobals.long_heading_line && core::SettingsBlock.shipoutline != 0 &&
                          frame.zoomStep < kLargeScaleStepsBelow;
    const int length = longLine ? kLongHeadingLine : kShortHeadingLine;
    const int x = frame.ownShip.x(), y = frame.ownShip.y();
    // Screen y grows downwards, so both parts are subtracted: with a = 0 the short line ends at
    // (x, y - 260), straight up, and with a = 90 degrees at (x + 260, y).
    frame.headingLineEnd = QPoint(x - int(length * std::cos(M_PI / 2 + a)), y - int(length * std::sin(M_PI / 2 + a)));
    AddDirtyAround(ApplyPanOffset(frame, frame.headingLineEnd), 2);
    // Still metres times pixels per mile; the next line divides by 1852. A 200 m hull at 1852
    // pixels per mile gives 370400, then 200 + 5 = 205 pixels to each side. Zoomed far out, the
    // minimum of 30 takes over.
    const int hull = int((core::HullToBow + core::HullToStern) * frame.pixelsPerNm);
    const int d = std::max(kMinBeamHalfLine, hull / int(kMetresPerNm) + 5);
    frame.beamPoints[0] = QPoint(x - int(d * std::cos(M_PI + a)), y - int(d * std::sin(M_PI + a)));
    frame.beamPoints[1] = QPoint(x - int(d * std::cos(a)), y - int(d * std::sin(a)));
    for (const QPoint& p : frame.beamPoints) AddDirtyAround(ApplyPanOffset(frame, p), 2);
}

void DrawOwnShipVectorAndLines(OverlayCanvas& on, const OwnShipForOverlay& own, bool replay)
{
    OverlayFrame& frame = on.frame;
    // The vector needs a known position, while the lines further down depend on the heading alone.
    // The vector gets the pan offset as an argument instead of shifted points.
    if (Known(own.conning) && own.positionValid) {
        const VectorOwnShip vector{own.vectorMinutes, own.speedOverGround, own.heading, own.rateOfTurn};
        DrawSpeedVector(on, vector, kVectorOwnShip, 0, own.position, own.courseOverGround, own.speedOverGround,
                        frame.OverlayPanOffset);
    }
    if (!HeadingLinesShown(own, replay)) return;
    DrawLine(on.canvas, frame.palette.SHIPS, 1, ApplyPanOffset(frame, frame.beamPoints[0]),
             ApplyPanOffset(frame, frame.beamPoints[1]), kSolid);
    DrawLine(on.canvas, frame.palette.SHIPS, 1, ApplyPanOffset(frame, frame.ownShip),
             ApplyPanOffset(frame, frame.headingLineEnd), kSolid);
}

}  // namespace korvan::overlay
