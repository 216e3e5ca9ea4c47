/*
 * Draws a circle of constant distance on the earth as a polyline of projected points.
 * PlanGeoCircleWalk chooses the bearings to visit, the whole circle or just the sector facing the
 * chart area, and WalkGeoCircle projects them and draws the stretches that touch the area.
 * DrawGeoCircle wraps the walk so that an exception ends only this circle. The caller sets the pen
 * beforehand and gets it back unchanged.
 */
#include "overlay/navtools/GeoCircle.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "platform/win/Trace.h"

namespace korvan::overlay {

namespace {

constexpr int kPointsInView = 73;      // every 5 degrees
constexpr int kPointsOutOfView = 181;  // every 2 degrees
constexpr int kFewestSteps = 9;        // a partial range is walked in at least this many steps
constexpr int kDirtyHalf = 2;

double Degrees0To360(double radians)
{
    double d = radians * 180.0 / std::numbers::pi;
    while (d < 0) d += 360.0;
    while (d >= 360.0) d -= 360.0;
    return d;
}

}  // namespace

// Pure calculation with no drawing. With the centre in the area the circle can show in every
// direction; otherwise only bearings between those of the area's corners can reach it.
GeoCircleWalk PlanGeoCircleWalk(bool centreInArea, const std::array<double, 4>& cornerBearingsDeg,
                                double startBearingDeg)
{
    GeoCircleWalk walk;
    if (centreInArea) {
        walk.points = kPointsInView;
    } else {
        walk.points = kPointsOutOfView;
        walk.partial = true;
        const auto [lo, hi] = std::minmax_element(cornerBearingsDeg.begin(), cornerBearingsDeg.end());
        walk.minDeg = *lo;
        walk.maxDeg = *hi;
        // Corners at 340, 350, 10 and 20 span 340 degrees by plain subtraction, though the sector
        // is 40 wide. Here minDeg becomes 20 and maxDeg 340, so the walk starts at maxDeg and ends
        // at minDeg.
        if (walk.maxDeg - walk.minDeg > 180.0) {
            // The corners lie on both sides of north.
            walk.wraps = true;
            double below = 0.0, above = 360.0;
            for (const double b : cornerBearingsDeg) {
                if (b < 180.0) below = std::max(below, b);
                if (b > 180.0) above = std::min(above, b);
            }
            walk.minDeg = below;
            walk.maxDeg = above;
        }
    }
    walk.stepDeg = 360.0 / (walk.points - 1);
    // A whole circle starts opposite the given bearing: 90 gives -90 and so 270. A partial walk
    // replaces this below.
    walk.startDeg = startBearingDeg - 180.0;
    if (walk.startDeg < 0) walk.startDeg += 360.0;
    if (walk.partial) {
        const double span = walk.wraps ? walk.minDeg - walk.maxDeg + 360.0 : walk.maxDeg - walk.minDeg;
        walk.startDeg = walk.wraps ? walk.maxDeg : walk.minDeg;
        // A 10 degree sector would get only 5 steps of 2 degrees, so the step becomes 1.11. A
        // sector of no width gives step 0, which WalkGeoCircle refuses.
        if (span / walk.stepDeg < kFewestSteps) walk.stepDeg = span / kFewestSteps;
    }
    return walk;
}

namespace {

void WalkGeoCircle(OverlayCanvas& on, const ce::GeoPoint& centre, double radiusNm, double startBearingDeg)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative radii.
    if (!(radiusNm > 0) || !std::isfinite(radiusNm)) return;
    const QRect area = on.primitives.chartArea;
    const QRect shiftedArea = area.translated(on.frame.OverlayPanOffset);

    QPoint centreScreen;
    const bool centreKnown = on.view.GeoToScreen(centre, centreScreen);
    std::array<double, 4> corners{};
    const bool centreInArea = centreKnown && area.contains(centreScreen);
    // Corner bearings matter only when the centre is off the area or has no screen point. If one
    // corner cannot be converted, the sector is unknown and nothing is drawn.
    if (!centreInArea) {
        const std::array<QPoint, 4> cornerPoints{area.topLeft(), QPoint(area.left() + area.width(), area.top()),
                                                 QPoint(area.left() + area.width(), area.top() + area.height()),
                                                 QPoint(area.left(), area.top() + area.height())};
        for (size_t i = 0; i < corners.size(); ++i) {
            ce::GeoPoint corner{};
            double bearing = 0;
            if (!on.view.ScreenToGeo(cornerPoints[i], corner) ||
                ce::geo::InvPosComputation(centre, corner, nullptr, &bearing) != 0)
                return;
            corners[i] = Degrees0To360(bearing);
        }
    }
    const GeoCircleWalk walk = PlanGeoCircleWalk(centreInArea, corners, startBearingDeg);
    if (!(walk.stepDeg > 0)) return;

    // The point at bearing q, in overlay-bitmap pixels; false when it has no screen point.
    const auto pointAt = [&](double q, QPoint& out) {
        ce::GeoPoint p{};
        if (ce::geo::DirPosComputation(centre, p, q * std::numbers::pi / 180.0, radiusNm) != 0) return false;
        if (!on.view.GeoToScreen(p, out)) return false;
        out = ApplyPanOffset(on.frame, out);
        return true;
    };

    const QPen saved = on.canvas.pen();
    QPen pen = saved;
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    on.canvas.setPen(pen);
    const auto drawRun = [&](const QPoint* first, int count) {
        if (count >= 2) on.canvas.drawPolyline(first, count);
    };

    // Sized for the larger of the two point counts, which bounds the index k.
    std::array<QPoint, kPointsOutOfView> points{};
    double q = walk.startDeg;
    bool walkWrapped = false;
    const auto advance = [&] {
        q += walk.stepDeg;
        if (q >= 360.0) {
            q -= 360.0;
            walkWrapped = true;
        }
    };
    if (!pointAt(q, points[0])) {
        on.canvas.setPen(saved);
        return;
    }
    // From here on q is one step ahead of the last stored point, which the stop test at the end of
    // the loop relies on.
    advance();
    bool inRun = shiftedArea.contains(points[0]);
    int runStart = 0;
    int last = 0;
    for (int k = 1; k < walk.points; ++k) {
        if (k == walk.points - 1) {
            points[size_t(k)] = points[0];  // the whole circle closes exactly on its first point
        } else if (!pointAt(q, points[size_t(k)])) {
            break;
        }
        advance();
        last = k;
        const bool inside = shiftedArea.contains(points[size_t(k)]);
        const bool previousInside = shiftedArea.contains(points[size_t(k - 1)]);
        if (inRun) {
            AddDirtyAround(points[size_t(k)], kDirtyHalf);
            // A run ends only when a whole segment lies outside, so the segment leaving the area
            // is still drawn to its outer end.
            if (!inside && !previousInside) {
                drawRun(&points[size_t(runStart)], k - runStart + 1);
                inRun = false;
            }
        } else if (inside || previousInside) {
            inRun = true;
            // Starts at the previous point, since the segment entering the area may begin outside
            // it.
            runStart = k - 1;
            AddDirtyAround(points[size_t(k - 1)], kDirtyHalf);
            AddDirtyAround(points[size_t(k)], kDirtyHalf);
        }
        // Goes up to a step past the sector's end. In a sector across north q must first pass 360:
        // from 340 to 20 the starting bearing already exceeds the end and would stop the walk at
        // once.
        if ((!walk.wraps && q > walk.maxDeg + walk.stepDeg) ||
            (walk.wraps && walkWrapped && q > walk.minDeg + walk.stepDeg))
            break;
    }
    // Uses last and not k, because a failed projection leaves the loop with no point stored at k.
    if (inRun) drawRun(&points[size_t(runStart)], last - runStart + 1);
    on.canvas.setPen(saved);
}

}  // namespace

void DrawGeoCircle(OverlayCanvas& on, const ce::GeoPoint& centre, double radiusNm, double startBearingDeg)
{
    // Saved here as well, because an exception skips the restoring at the end of the walk.
    const QPen saved = on.canvas.pen();
    try {
        WalkGeoCircle(on, centre, radiusNm, startBearingDeg);
    } catch (const std::exception& e) {
        // A failure inside the walk ends this circle; the pass goes on with the caller's pen.
        win::LogError("GeoCircle", std::string("circle ended: ") + e.what());
    }
    on.canvas.setPen(saved);
}

}  // namespace korvan::overlay
