// The colours and pens of a leg's lanes and of the lane corners at its turn: a danger the route
// check found in the turn at a waypoint shows on that turn's corners, not on the next turn's; the
// corners take the lanes' pen. Also the wheel-over mark of the leg into a hovered waypoint.

#include <gtest/gtest.h>

#include "core/route/RouteHelpers.h"
#include "core/state/RouteRecord.h"
#include "overlay/navtools/test/NavToolCanvas.h"
#include "overlay/routes/RouteLegPainter.h"

namespace korvan::overlay::test {
namespace {

constexpr Colour kDanger = 0x000000C0;  // DNGHL
constexpr Colour kLane = 0x00C0C000;    // ARPAT
constexpr uint8_t kDangerInTurn = 1 << 1;

class RouteLegColours : public NavToolCanvasTest, public ProgramForRoutePainting {
protected:
    RouteLegColours()
    {
        frame.palette.DNGHL = kDanger;
        frame.palette.ARPAT = kLane;
        frame.palette.PLRTE = 0x00404040;
        frame.pixelsPerNm = 240;
        savedActive_ = core::ActiveRoute;
        core::ActiveRoute = &route_;
        // West of the centre, the centre, and south of it: a right turn of 90 degrees at the centre.
        const ce::GeoPoint positions[3] = {At(kCentre, 270, 0.6), kCentre, At(kCentre, 180, 0.6)};
        route_.count = 3;
        route_.state = 1;
        route_.defaultXtd = 10;
        route_.defaultRadius = 10;
        for (int i = 0; i < 3; ++i) {
            core::WP_typ& wp = route_.waypoints[i];
            wp.lon = positions[i].lon;
            wp.lat = positions[i].lat;
        }
        route_.waypoints[0].legDistance = route_.waypoints[1].legDistance = 0.6;
        route_.waypoints[0].legCourse = 90;
        route_.waypoints[1].legCourse = 180;
        for (int i = 0; i <= 3; ++i) core::ComputeWaypointTurn(i);
    }
    ~RouteLegColours() override { core::ActiveRoute = savedActive_; }
    static ce::GeoPoint At(const ce::GeoPoint& from, double bearingDeg, double nm)
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(from, p, bearingDeg * M_PI / 180.0, nm);
        return p;
    }
    // The leg out of the turn at the centre, with its lanes and corners.
    void PaintSecondLeg()
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        legs_.DrawRouteLeg(canvas, route_, true, 1, true, {});
    }
    QRect AroundTheTurn() const
    {
        QPoint c;
        EXPECT_TRUE(harness.view.GeoToScreen(kCentre, c));
        return {c - QPoint(60, 60), QSize(121, 121)};
    }

    const OverlayFrame& Frame() const override { return frame; }
    const chartview::MapView* MainView() const override { return &harness.view; }
    RoutePaintingChoices Choices() const override
    {
        RoutePaintingChoices c = choices_;
        c.chartArea = area;
        return c;
    }
    RouteMonitoringForPainting Monitoring() const override { return {}; }
    void RepaintRouteEditorGrid() override {}
    const std::vector<core::TWRoutePoint>* WeatherWindowRoute(bool) const override { return nullptr; }

    core::R_typ route_;
    RoutePaintingChoices choices_;
    RouteLegPainter legs_{*this};
    core::R_typ* savedActive_ = nullptr;
};

TEST_F(RouteLegColours, ATurnDangerColoursTheCornersOfItsOwnTurnOnly)
{
    const struct {
        int flaggedWaypoint;
        bool dangerAtTheTurn;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) route_.waypoints[i].checkBits = 0;
        route_.waypoints[c.flaggedWaypoint].checkBits = kDangerInTurn;
        PaintSecondLeg();
        EXPECT_GT(Inked(kLane, bitmap.rect()), 20) << "the lanes of the leg, waypoint " << c.flaggedWaypoint;
        EXPECT_EQ(Inked(kDanger, AroundTheTurn()) > 10, c.dangerAtTheTurn) << "the turn flagged on waypoint " << c.flaggedWaypoint;
    }
}

TEST_F(RouteLegColours, TheCornersTakeTheLanesDottedPenWhileTheLanesAreHighlighted)
{
    // From zoom step 17 only the corners at the turn are drawn, not the straight lanes.
    frame.zoomStep = 17;
    PaintSecondLeg();
    const int plain = Inked(kLane, bitmap.rect());
    choices_.lanesHighlightedBySwitch = true;
    PaintSecondLeg();
    const int highlighted = Inked(kLane, bitmap.rect());
    EXPECT_GT(plain, 20) << "the corner at the turn";
    EXPECT_GT(highlighted, 0);
    EXPECT_LT(highlighted * 2, plain) << "dotted and one pixel wide, as the highlighted lanes";
}

TEST_F(RouteLegColours, AHoveredLastWaypointMarksTheWheelOverOnItsIncomingLeg)
{
    // The leg into waypoint 2 is 0.6 NM, the wheel-over distance 0.3 NM; waypoint 2 has no leg of
    // its own, yet the mark lies on the leg into it.
    choices_.wheelOverHundredthsNm = 30;
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    EXPECT_TRUE(legs_.DrawWheelOverMark(canvas, route_, 2, {}));
    canvas.end();
    EXPECT_GT(Inked(kToolColour, bitmap.rect()), 50);
    // Longer than the leg into it: no mark.
    choices_.wheelOverHundredthsNm = 70;
    QPainter again(&bitmap);
    EXPECT_FALSE(legs_.DrawWheelOverMark(again, route_, 2, {}));
}

}  // namespace
}  // namespace korvan::overlay::test
