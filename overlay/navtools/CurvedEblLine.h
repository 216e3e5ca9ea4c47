#pragma once
// The curved EBL's line: the track own ship would sail if it turned now onto the set course with
// the turn radius: ahead along its own course to the wheel-over point, round an arc of the turn
// radius, then along the set course until the whole line has its length. Computed from the
// curved EBL's settings and own ship, drawn on the overlay. Distances in nautical miles,
// bearings in degrees true. Main thread only.

#include <QPoint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayCanvas.h"

namespace korvan::overlay {

class CEBLManager;

// What the lead distance depends on. In a turn of the monitored route (the to-waypoint is above
// 1 and below the count, the wheel-over line is passed and the curved EBL's route link is not
// suppressed) W is the waypoint being turned (the one before the to-waypoint) and P the one
// before it.
struct CurvedEblLeadInput {
    ce::GeoPoint own{};
    float rateOfTurnDegPerMin = 0.0f;
    int wheelOverSetting = 0;       // [MenuSetup] wol_dist, 1/100 NM; negative: none
    bool inRouteTurn = false;
    double previousLegCourseDeg = 0.0;  // P's leg course
    double turnedLegCourseDeg = 0.0;    // W's leg course
    ce::GeoPoint turnStart{};           // W's turn start point
    bool inTurnArc = false;             // abeam of W's turn start, not yet of its turn end
};

// The distance from own ship to the wheel-over point, NM: along the route's turn when one is
// under way, else the wheel-over setting; 0 while the rate of turn exceeds 5 degrees a minute.
double CurvedEblLeadNm(const CurvedEblLeadInput& in);

class CurvedEblLine {
public:
    // What the line is computed from.
    struct Inputs {
        ce::GeoPoint own{};
        double ownCourseDeg = 0.0;  // heading or course over ground, as the settings choose
        double leadNm = 0.1;        // own ship to the wheel-over point
        double setCourseDeg = 0.0;
        double turnNm = 0.5;
        double distanceNm = 5.0;    // the whole line
        double straightToleranceDeg = 0.5;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    struct Line {
        bool straight = false;
        double curveLengthNm = 0.0;  // own ship to the turn end: lead distance plus arc
        ce::GeoPoint start{}, wheelOver{}, turnCentre{}, turnEnd{}, endPoint{}, knuckle{};
        ce::GeoRect bounds{INT32_MIN, -324000000, INT32_MAX, 324000000};  // of all points
    };

    // Own ship and the lead distance (negative counts as 0) with the present settings; the line
    // is recomputed when anything it depends on changed.
    void UpdateOwnShip(const CEBLManager& settings, const ce::GeoPoint& own, double courseOverGroundDeg,
                       double headingDeg, double leadNm);
    // Recomputed for changed settings with the own ship last given.
    void Follow(const CEBLManager& settings);
    // Computes the points; a failed geodesy computation leaves the previous line.
    void Recompute(const Inputs& in);
    // The line is not drawn (hidden, off or without own ship): it has no points until the next
    // computation, so that its handles cannot be taken where nothing is seen.
    void Forget() { computed_ = false; }

    bool Computed() const { return computed_; }
    const Line& Geometry() const { return line_; }

    // Draws the line solid, 3 pixels wide, in `colour` on the overlay (pan offset applied); the
    // arc is drawn in runs that touch the chart area, whose points are marked dirty.
    void Paint(OverlayCanvas& on, Colour colour) const;

    // The handles on the chart, for a chart position `at` and the chart's scale `pixelsPerNm`:
    // within 10 pixels of the final leg (turn end to end point, by the rhumb-line distance to the
    // nearest point of it) or of the end point. False before the line is computed, without a
    // scale or when the geodesy fails.
    bool NearFinalLeg(const ce::GeoPoint& at, double pixelsPerNm) const;
    bool NearEndPoint(const ce::GeoPoint& at, double pixelsPerNm) const;
    // The set course (degrees, 0 <= c < 360) for the final leg dragged to `at`: the rhumb-line
    // bearing from the knuckle point to it; a point behind own ship within twice the turn radius
    // of its course line turns the line about (own course + 180). -1 for a point inside the turn
    // circle or not ahead of the turn end, before the line is computed, or when the geodesy fails.
    double CourseThrough(const ce::GeoPoint& at) const;
    // The whole length (NM, 0 .. kMaxDragNm) for the end point dragged to `at`: the curve length
    // plus the distance from the turn end to the foot of `at` on the final leg extended beyond
    // the end point (on a straight line at least 0.1 NM). 0 when the curve alone is longer than
    // kMaxDragNm; the curve length when the geodesy fails.
    double LengthTo(const ce::GeoPoint& at) const;
    static constexpr double kMaxDragNm = 10.0;

    // Most points of the drawn arc: the wheel-over point, up to 181 steps of one degree, the turn end.
    static constexpr int kArcPoints = 182;

private:
    // The arc from the wheel-over point to the turn end (screen points of the overlay).
    void PaintTurnArc(OverlayCanvas& on, QPoint wheelOver, QPoint turnEnd) const;

    Inputs inputs_;
    bool computed_ = false;
    Line line_;
};

}  // namespace korvan::overlay
