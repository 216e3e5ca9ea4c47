/*
 * Builds a search pattern by dead reckoning: each pass of one loop records the current point,
 * picks the next course and leg length for the pattern type, and moves on along the geodesic.
 * SarLegCount fixes the number of passes beforehand. Sector and square continue from the last
 * point, while the parallel search measures each point anew from the start.
 */
#include "objects/sar/SarPattern.h"

#include <algorithm>

#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {

namespace {

constexpr int kSectorLegsPerFigure = 7;
constexpr int kSectorMaxLegs = 2 * kSectorLegsPerFigure;

ce::GeoPoint Moved(const ce::GeoPoint& from, double courseDeg, double distanceNm)
{
    ce::GeoPoint to = from;
    ce::geo::DirPosComputation(from, to, ce::geo::deg2rad(courseDeg), distanceNm);
    return to;
}

// One correction is enough because the course is normalised after each leg and changes by 120
// degrees at most.
double Normalised(double courseDeg)
{
    if (courseDeg >= 360) courseDeg -= 360;
    if (courseDeg < 0) courseDeg += 360;
    return courseDeg;
}

}  // namespace

int SarLegCount(const SarSettings& s)
{
    switch (s.type) {
    case SarType::Sector: return std::min(kSectorLegsPerFigure * s.iterations, kSectorMaxLegs);
    case SarType::ExtendedSquare: return 4 * s.iterations;
    case SarType::Parallel: return 2 * s.iterations + 1;
    case SarType::Qrs: return 0;
    }
    return 0;
}

std::vector<ce::GeoPoint> BuildSarPattern(const SarSettings& s, const ce::GeoPoint& start)
{
    const int legs = SarLegCount(s);
    // Zero iterations give no points for the sector and the square, but Parallel still has its
    // first leg.
    if (legs <= 0) return {};
    const double baseCourse = s.startCourseDeg;
    const double d = s.distanceTenthsNm * 0.1;
    const double w = s.widthTenthsNm * 0.1;
    double course = baseCourse;
    double leg = s.type == SarType::Parallel ? w / 2 : d;
    double offset = 0;      // Parallel: how far along the axis the current track lies
    bool turn = true;       // alternates every leg
    bool portSide = false;  // Parallel: the next crossing runs to port

    std::vector<ce::GeoPoint> points;
    points.reserve(size_t(legs) + 1);
    ce::GeoPoint p = start;
    // One pass more than there are legs: the last only records the end point.
    for (int i = 1; i <= legs + 1; ++i) {
        points.push_back(p);
        if (i == legs + 1) break;
        switch (s.type) {
        case SarType::ExtendedSquare:
            if (i > 1) {
                if (turn) leg += d;
                course += 90;
            }
            break;
        case SarType::Sector:
            leg = turn ? d : 2 * d;
            // With D = 1 the legs of a figure are 1, 1, 2, 1, 2, 1, 1. The alternation alone would
            // make the first leg of 1 be followed by 2, and the closing leg 2, running past the
            // start.
            if (i == 1 || i == kSectorLegsPerFigure || i == kSectorMaxLegs) {
                leg = d;
                turn = false;
            }
            if (i == kSectorLegsPerFigure + 1) {
                course += 30;
                turn = false;
            } else if (i > 1) {
                course += 120;
            }
            break;
        case SarType::Parallel:
            if (turn)
                portSide = !portSide;
            else
                offset += d;
            // Steps along the axis from the start, then half the width sideways, so errors do not
            // add up from track to track. With W = 2 and D = 0.5 the points after the start are
            // port at 0, port at 0.5, starboard at 0.5, starboard at 1.
            p = Moved(start, baseCourse, offset);
            course = portSide ? baseCourse - 90 : baseCourse + 90;
            break;
        case SarType::Qrs: break;
        }
        course = Normalised(course);
        p = Moved(p, course, leg);
        turn = !turn;
    }
    return points;
}

}  // namespace korvan::objects
