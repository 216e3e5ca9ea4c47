#pragma once
// The route legs on the chart image: leg i runs from waypoint i to waypoint i + 1 and is drawn
// with its turn arc at waypoint i, the leg line walked along the rhumb line in steps, the course
// and speed texts, a direction chevron, the cross-track lanes with their corners, and for the
// monitored leg the wheel-over line. Great-circle legs of a route being drawn or edited are
// drawn as great-circle polylines. The wheel-over line lies where route monitoring advances the
// to-waypoint: both take it from core/route/WheelOverLine.h.
//
// Distances are nautical miles, courses degrees clockwise from north, screen points chart-image
// pixels plus the caller's offset. Main thread only; the routes are read without a lock.

#include <QPainter>
#include <QPoint>
#include <QString>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/chartlayer/ChartLayerPainter.h"
#include "overlay/routes/ProgramForRoutePainting.h"

namespace korvan::overlay {

// The step of the leg walk and the first jump limit (pixels) at a zoom step: a piece whose
// |dx| + |dy| reaches twice the previous piece's is a jump of the projection and left out.
struct LegWalkStep {
    double stepNm = 20.0;
    int firstJumpLimit = 0;
};
LegWalkStep LegWalkStepFor(int zoomStep, float pixelsPerNm, int chartAreaWidth);

// The course text ("%03dT", rounded) and the speed text ("%.1fkn", the route default for 0).
QString LegCourseText(double courseDeg);
QString LegSpeedText(const core::R_typ& route, int i);

// The pen of a leg's straight lanes: the leg's own (dash 2 pixels on the primary route, dot 1
// pixel on the secondary), dotted 1 pixel while the lanes are highlighted, 3 pixels wide for the
// lane under the cursor while its route is being edited.
struct LanePen {
    int width = 1;
    bool dotted = false;
};
LanePen LanePenFor(const RoutePaintingChoices& choices, bool primary, int leg, uint8_t legFlags);

// Half the length of the monitored leg's wheel-over line (NM) for a corridor half-width of
// `xteNm`: across the incoming leg 1.5 x X; parallel to the next leg, for a turn of `turnDeg`
// (0..180), 1.5 x X / sin(turn), at least 0.1 NM. A course reversal, where that has no finite
// value, keeps the length of the sharpest turn still drawn across (15 degrees).
double WheelOverHalfLengthNm(double xteNm, bool acrossLeg, double turnDeg);

class RouteLegPainter final : public RoutesForChartLayer {
public:
    explicit RouteLegPainter(ProgramForRoutePainting& program) : program_(program) {}

    // The primary and then the secondary route, each in a state above 0, every leg.
    void PaintRoutes(QPainter& chartImage) override;
    void PaintRoute(QPainter& canvas, const core::R_typ& route, bool primary);
    // The weather window's route weather of a route: each stretch between two route weather
    // points, 5 pixels wide, green where the alarm conditions hold no alarm, red where they
    // raise one and magenta at a cyclone; not drawn while the verdict is unknown.
    void PaintWeatherRoute(QPainter& canvas, bool primary);

    // One rhumb-line leg; `details` adds the lanes.
    void DrawRouteLeg(QPainter& canvas, const core::R_typ& route, bool primary, int i, bool details, QPoint offset);
    // One great-circle leg; false (nothing drawn) when its track has two points or fewer.
    bool DrawGreatCircleLeg(QPainter& canvas, const core::R_typ& route, bool primary, int i, int width, QPoint offset);
    // One chevron in the middle of the visible stretch a-b of a leg; unless `always`, only on a
    // stretch of 200 pixels (|dx| + |dy|) or more. False when nothing was drawn.
    bool DrawLegArrow(QPainter& canvas, int count, QPoint a, QPoint b, double courseRad, bool always);

    // The wheel-over mark of the leg into waypoint `w` of `route` (w above 0): a dash-dot line in
    // the leg-label colour from the leg's start to the wheel-over point, wol_dist before the turn
    // start of w along the leg, and an arrow mark there (two 1 NM arms back at +-135 degrees and a
    // 1 NM line to starboard), each clipped to the chart area. False (nothing drawn) below the
    // wheel-over distance, at zoom step 17 or more, or when the mark leaves the chart area.
    // `turnAt`, when given, is the point the mark lies before in place of w's turn start (the
    // rubber band's end while a route is drawn).
    bool DrawWheelOverMark(QPainter& canvas, const core::R_typ& route, int w, QPoint offset,
                           const ce::GeoPoint* turnAt = nullptr);

private:
    struct Leg;
    bool Screen(const ce::GeoPoint& p, QPoint offset, QPoint& out) const;
    // Walks start-end in steps, calling `piece` with the screen ends of every piece that passes
    // the jump test; true when some piece was left out.
    template <typename Piece>
    bool WalkLeg(const Leg& leg, const ce::GeoPoint& start, const ce::GeoPoint& end, Piece&& piece) const;
    void DrawTurn(QPainter& canvas, Leg& leg);
    void DrawWheelOverLine(QPainter& canvas, const Leg& leg);
    void DrawLanes(QPainter& canvas, const Leg& leg);
    void DrawLaneCorners(QPainter& canvas, const Leg& leg, const int crossing[2], const LanePen& pen);

    ProgramForRoutePainting& program_;
};

}  // namespace korvan::overlay
