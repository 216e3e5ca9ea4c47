/*
 * Decides from pixel geometry whether the chart must be re-centred for a moving point, and on
 * which pixel. From zoom step 14 up a plain rule centres the point itself once it leaves a margin;
 * below that, look-ahead can place the centre ahead of the point along its course. The waypoint
 * and own-ship entry points share the same margin, edge and trigger-line tests, and own ship adds
 * speed limits and a forced mode. No state is kept here, so the caller holds the tolerance.
 */
#include "overlay/movement/ChartFollow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace korvan::overlay {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kEdgeShare = 0.45;
constexpr double kAheadShare = 0.04;
constexpr double kToleranceShare = 0.004;
constexpr double kMarginShare = 0.02;
constexpr int kMarginSteps = 11;
constexpr int kLookAheadZoomStepsBelow = 14;
constexpr float kLookAheadFromKnots = 1.2f;
constexpr float kLookAheadOffUpToKnots = 0.8f;
constexpr int kNorthUpItem = 0;

// The limit is counted from the centre, where the border is at 50 %, so this fires in the outer 5
// % on each side: beyond 450 pixels in an area 1000 wide.
bool NearEdge(const FollowFrame& f, QPoint p)
{
    const QPoint c = f.Centre();
    return std::abs(p.x() - c.x()) > int(f.area.width() * kEdgeShare) ||
           std::abs(p.y() - c.y()) > int(f.area.height() * kEdgeShare);
}

// The margins of the plain (no look-ahead) rule: 2 % of the area per sensitivity step below 11.
bool OutsideMargins(const FollowFrame& f, QPoint p)
{
    const QPoint c = f.Centre();
    // Width 1000 at sensitivity 5 gives 120 pixels. At 11 the margin is 0 and any offset from the
    // centre counts as outside.
    const int dX = int(f.area.width() * kMarginShare * (kMarginSteps - f.sensitivity));
    const int dY = int(f.area.height() * kMarginShare * (kMarginSteps - f.sensitivity));
    return std::abs(p.x() - c.x()) > dX || std::abs(p.y() - c.y()) > dY;
}

// The centre that puts `p` behind the centre along the course, so that it has room ahead.
QPoint AheadCentre(const FollowFrame& f, QPoint p, float courseDeg, bool northUpWidensAcross)
{
    const double r = (courseDeg - f.rotation) * kDegToRad;
    // The added 1 leaves some room ahead even at look-ahead 0. At 4, with an area of 1000 x 800,
    // along is 160 and across 200, so a point heading east on a north-up chart gets a centre 200
    // pixels to its right.
    const int along = int((f.lookAhead + 1) * f.area.height() * kAheadShare);
    const int across = northUpWidensAcross ? int((f.lookAhead + 1) * f.area.width() * kAheadShare) : along;
    return {int(std::sin(r) * across) + p.x(), p.y() - int(std::cos(r) * along)};
}

}  // namespace

bool HasPointPassedFollowLine(const FollowFrame& frame, QPoint p, float courseDeg, int tolerance)
{
    // The course becomes a screen angle, clockwise from up. The single wrap expects a difference
    // between -360 and 360.
    double a = courseDeg - frame.rotation;
    if (a < 0) a += 360.0;
    const QPoint c = frame.Centre();
    const double dx = p.x() - c.x(), dy = p.y() - c.y(), t = tolerance;
    // Within 10 degrees of an axis the line is treated as level or upright, which keeps near-zero
    // sines and cosines out of the divisions below.
    if (a > 350 || a < 10) return dy < t;
    if (a > 170 && a < 190) return dy > -t;
    if (a > 80 && a < 100) return dx > -t;
    if (a > 260 && a < 280) return dx < t;
    const double r = a * kDegToRad;
    const float s = float(t / std::sin(r));
    // g works out as tan(r) and l as t / cos(r): at 45 degrees and tolerance 10 the line is dy =
    // 14.1 + dx. Tolerance 0 would give 0 / 0 here, which the minimum of 1 in FollowTolerance
    // prevents.
    const float g = float((t / std::cos(r)) / s);
    const float l = s * g;
    // The cosine is negative for courses down the screen, so the passed side flips.
    if (a <= 90 || a >= 270) return dy < l + g * dx;
    return dy > l + g * dx;
}

int FollowTolerance(const FollowFrame& frame)
{
    // Height 810, look-ahead 3 and sensitivity 5 give 48.6, cut to 48.
    return std::max(1, int(frame.sensitivity * frame.area.height() * frame.lookAhead * kToleranceShare));
}

std::optional<QPoint> ComputeFollowCentre(const FollowFrame& frame, QPoint p, float courseDeg)
{
    if (frame.zoomStep > kLookAheadZoomStepsBelow - 1) {
        if (OutsideMargins(frame, p)) return p;
        return std::nullopt;
    }
    const int t = FollowTolerance(frame);
    // The edge test also catches a point drifting sideways, which the line test, measuring along
    // the course, can miss.
    if (NearEdge(frame, p) || HasPointPassedFollowLine(frame, p, courseDeg, t))
        return AheadCentre(frame, p, courseDeg, frame.orientationItem == kNorthUpItem);
    return std::nullopt;
}

bool HasOwnShipPassedFollowLine(const FollowFrame& frame, const OwnShipForFollowing& own, int tolerance)
{
    return HasPointPassedFollowLine(frame, own.screen, own.courseOverGround, tolerance);
}

std::optional<QPoint> OwnShipFollowCentre(const FollowFrame& frame, const OwnShipForFollowing& own, bool forced,
                                          int& tolerance)
{
    bool lookAhead = forced;
    if (own.speedOverGround >= kLookAheadFromKnots && frame.zoomStep < kLookAheadZoomStepsBelow) lookAhead = true;
    // This must come last, as it overrides forced too. Between 0.8 and 1.2 knots only forced gives
    // look-ahead.
    if (own.speedOverGround <= kLookAheadOffUpToKnots || frame.zoomStep >= kLookAheadZoomStepsBelow) lookAhead = false;
    const QPoint s = own.screen;
    if (!lookAhead) {
        if (forced || OutsideMargins(frame, s)) return s;
        return std::nullopt;
    }
    tolerance = FollowTolerance(frame);
    const bool move = forced || NearEdge(frame, s) || HasOwnShipPassedFollowLine(frame, own, tolerance);
    if (!move) return std::nullopt;
    if (forced)
        return QPoint(s.x(), int(s.y() - (frame.lookAhead + 1) * frame.area.height() * kAheadShare));
    return AheadCentre(frame, s, own.courseOverGround, frame.orientationItem == kNorthUpItem);
}

}  // namespace korvan::overlay
