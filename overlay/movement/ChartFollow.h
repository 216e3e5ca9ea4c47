#pragma once
// Automatic chart movement: with the "Auto" button down the main chart follows own ship. When
// own ship comes too close to the edge of the view, or under way has run ahead past a trigger
// line square to its course, the view is re-centred so that own ship again has room ahead. The
// same rule keeps the chart scrolling with the newest waypoint while a route is drawn.
// Pixels are chart-area pixels; int() truncates toward zero. Main thread only.

#include <QPoint>
#include <QSize>

#include <optional>

namespace korvan::overlay {

// The view and the own-ship page's two track bars as the rule reads them.
struct FollowFrame {
    QSize area;                  // chart area W x H
    float rotation = 0.0f;       // chart rotation, degrees
    int zoomStep = 0;            // 0..20
    int orientationItem = 0;     // the chart orientation list's item index
    int lookAhead = 0;           // tbBoatOff position A ("To show further ahead")
    int sensitivity = 0;         // tbBoatSens position B ("How frequent to change chart display")
    QPoint Centre() const { return {area.width() / 2, area.height() / 2}; }
};

// True once point `p` moving on `courseDeg` has crossed the line `tolerance` pixels from the
// centre, square to the course, on the side the point comes from.
bool HasPointPassedFollowLine(const FollowFrame& frame, QPoint p, float courseDeg, int tolerance);

// The follow tolerance T = max(1, int(B x H x A x 0.004)).
int FollowTolerance(const FollowFrame& frame);

// The centre the view should take for a moving point (a waypoint being drawn) on `courseDeg`;
// none while it has room.
std::optional<QPoint> ComputeFollowCentre(const FollowFrame& frame, QPoint p, float courseDeg);

// Own ship's values for the follow rule.
struct OwnShipForFollowing {
    QPoint screen;               // chart-area pixels
    float courseOverGround = 0.0f;
    float speedOverGround = 0.0f;  // knots
};

// The same test for own ship's screen point and course over ground with the program-wide
// follow tolerance.
bool HasOwnShipPassedFollowLine(const FollowFrame& frame, const OwnShipForFollowing& own, int tolerance);

// The new centre for own ship, or none when the view stays. `tolerance` receives the follow
// tolerance when the look-ahead mode computed one.
std::optional<QPoint> OwnShipFollowCentre(const FollowFrame& frame, const OwnShipForFollowing& own, bool forced,
                                          int& tolerance);

}  // namespace korvan::overlay
