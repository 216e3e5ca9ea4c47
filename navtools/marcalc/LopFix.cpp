/*
 * Finds a pixel position from the ticked bearing lines and range circles by trying the
 * combinations in a fixed order. Bearings alone come first and, when they meet, end the search.
 * Otherwise one bearing is paired with one circle, and none or two bearings lead to a pair of
 * circles. The circle cases yield candidate points, from which NearerOwnShip picks one. The ticks
 * are edited along the way in a copy, so they can come back changed even when no position was
 * found.
 */
#include "navtools/marcalc/LopFix.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/helpers/Geometry.h"

namespace korvan::navtools::marcalc {

namespace {

constexpr int kFirstRange = kLopBearingSlots;

std::optional<QPoint> Crossing(const LopFixInput& in, int a, int b)
{
    core::PixelPoint p;
    const size_t i = size_t(a), j = size_t(b);
    const int code = core::IntersectSegments(in.anchor[i].x(), in.anchor[i].y(), in.farPoint[i].x(), in.farPoint[i].y(),
                                             in.anchor[j].x(), in.anchor[j].y(), in.farPoint[j].x(), in.farPoint[j].y(), &p);
    // Only the drawn segments count: lines that would meet beyond their ends give no crossing.
    if (code != core::kSegmentsCross) return std::nullopt;
    return QPoint(p.x, p.y);
}

double Radius(const LopFixInput& in, int slot)
{
    const QPoint v = in.farPoint[size_t(slot)] - in.anchor[size_t(slot)];
    return std::hypot(double(v.x()), double(v.y()));
}

core::PlanePoint Plane(QPoint p) { return {double(p.x()), double(p.y())}; }

// The first point, or of two the one nearer own ship by |dx| + |dy| (the first on a tie).
std::optional<QPoint> NearerOwnShip(const std::vector<core::PixelPoint>& points, QPoint own)
{
    if (points.empty()) return std::nullopt;
    auto apart = [own](const core::PixelPoint& p) { return std::abs(p.x - own.x()) + std::abs(p.y - own.y()); };
    // Only the first two points are compared. With own ship at (0,0), (0,45) at 45 beats (30,30)
    // at 60, although the latter is closer in a straight line.
    const core::PixelPoint& best = points.size() > 1 && apart(points[1]) < apart(points[0]) ? points[1] : points[0];
    return QPoint(best.x, best.y);
}

}  // namespace

LopFix EstimatedPositionFromLops(const LopFixInput& in)
{
    LopFix fix{.position = std::nullopt, .checked = in.checked};
    std::array<bool, kLopSlotCount>& checked = fix.checked;

    std::vector<int> bearings;
    for (int s = 0; s < kLopBearingSlots; ++s)
        if (in.checked[size_t(s)]) bearings.push_back(s);

    std::optional<QPoint> ep;
    if (bearings.size() == 3) {
        QPoint sum;
        int count = 0;
        for (const auto& [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
            if (const std::optional<QPoint> p = Crossing(in, a, b)) {
                sum += *p;
                ++count;
            }
        }
        // Three bearings without a single crossing end here with the ticks untouched; the ranges
        // are not tried.
        if (count == 0) return {.position = std::nullopt, .checked = in.checked};
        // The mean is over the crossings found, one to three, and integer division drops the
        // fraction: 301 / 3 gives 100.
        ep = QPoint(sum.x() / count, sum.y() / count);
    } else if (bearings.size() == 2) {
        // When the two do not cross, ep stays empty and the search goes on to the circle pairs
        // below, ignoring both bearings.
        ep = Crossing(in, bearings[0], bearings[1]);
    }
    if (ep) {
        for (int s = kFirstRange; s < kLopSlotCount; ++s) checked[size_t(s)] = false;
        fix.position = ep;
        return fix;
    }

    std::vector<core::PixelPoint> points;
    if (bearings.size() == 1) {
        const int b = bearings[0];
        int range = -1;
        for (int s = kFirstRange; s < kLopSlotCount; ++s) {
            if (!checked[size_t(s)]) continue;
            // The lowest ticked range is kept and later ones lose their tick, before it is known
            // whether circle and line meet.
            if (range < 0) range = s;
            else checked[size_t(s)] = false;
        }
        if (range < 0) return fix;
        const QPoint a = in.anchor[size_t(b)], f = in.farPoint[size_t(b)], c = in.anchor[size_t(range)];
        core::IntersectCircleSegment(a.x(), a.y(), f.x(), f.y(), c.x(), c.y(), Radius(in, range),
                                     kBearingRangeTolerancePx, &points, false, false);
    } else {
        // The first pair with both ticks wins, so with all three on, 3 and 4 are used and 5 is
        // unticked. In the other cases the third is already off.
        constexpr std::array<std::array<int, 3>, 3> kPairs{{{3, 4, 5}, {3, 5, 4}, {4, 5, 3}}};  // used, used, unchecked
        const std::array<int, 3>* pair = nullptr;
        for (const std::array<int, 3>& p : kPairs)
            if (checked[size_t(p[0])] && checked[size_t(p[1])]) {
                pair = &p;
                break;
            }
        if (pair == nullptr) return fix;
        checked[size_t((*pair)[2])] = false;
        const int r1 = (*pair)[0], r2 = (*pair)[1];
        core::IntersectCircles(Plane(in.anchor[size_t(r1)]), Radius(in, r1), Plane(in.anchor[size_t(r2)]), Radius(in, r2),
                               kRangesTolerancePx, points);
    }
    fix.position = NearerOwnShip(points, in.ownShip);
    return fix;
}

}  // namespace korvan::navtools::marcalc
