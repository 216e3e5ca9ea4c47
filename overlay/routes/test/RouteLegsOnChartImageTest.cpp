// The legs of the two route records on the chart image: each route's turns and leg lengths are
// recomputed first, and the legs next to the point in hand are left to the overlay, which draws
// them afresh every frame.

#include <gtest/gtest.h>

#include "core/state/RouteRecord.h"
#include "overlay/navtools/test/NavToolCanvas.h"
#include "overlay/routes/RouteLegPainter.h"

namespace korvan::overlay::test {
namespace {

constexpr Colour kRouteColour = 0x00404040;  // PLRTE
constexpr int kWaypoints = 7;
constexpr double kLegNm = 0.25;

class RouteLegsOnChartImage : public NavToolCanvasTest, public ProgramForRoutePainting {
protected:
    RouteLegsOnChartImage()
    {
        frame.palette.PLRTE = kRouteColour;
        frame.pixelsPerNm = 233;
        savedPrimary_ = core::PrimaryRoute;
        savedSecondary_ = core::SecondaryRoute;
        savedActive_ = core::ActiveRoute;
        // Seven waypoints due east through the centre, as a route record holds them before its
        // turns were ever computed.
        core::R_typ route;
        route.routeId = 5001;
        route.count = kWaypoints;
        route.defaultRadius = 10;
        for (int i = 0; i < kWaypoints; ++i) {
            const ce::GeoPoint p = Along(i * kLegNm);
            core::WP_typ& wp = route.waypoints[i];
            wp.lon = p.lon;
            wp.lat = p.lat;
            wp.legCourse = 90;
            wp.legDistance = i + 1 < kWaypoints ? kLegNm : 0;
        }
        core::PrimaryRoute = route;
        core::SecondaryRoute = core::R_typ{};
    }
    ~RouteLegsOnChartImage() override
    {
        core::PrimaryRoute = savedPrimary_;
        core::SecondaryRoute = savedSecondary_;
        core::ActiveRoute = savedActive_;
    }
    static ce::GeoPoint Along(double nm)
    {
        ce::GeoPoint start{}, p{};
        ce::geo::DirPosComputation(kCentre, start, 270 * M_PI / 180.0, 0.75);
        ce::geo::DirPosComputation(start, p, 90 * M_PI / 180.0, nm);
        return p;
    }
    void PaintChartImage()
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        legs_.PaintRoutes(canvas);
    }
    // Whether leg i shows on the chart image about its middle.
    bool LegDrawn(int i) const
    {
        QPoint middle;
        EXPECT_TRUE(harness.view.GeoToScreen(Along((i + 0.5) * kLegNm), middle));
        return Inked(kRouteColour, QRect(middle - QPoint(10, 4), QSize(21, 9))) > 0;
    }

    const OverlayFrame& Frame() const override { return frame; }
    const chartview::MapView* MainView() const override { return &harness.view; }
    RoutePaintingChoices Choices() const override
    {
        RoutePaintingChoices c;
        c.chartArea = area;
        c.pointsPlaced = pointsPlaced;
        c.movedWaypoint = movedWaypoint;
        return c;
    }
    RouteMonitoringForPainting Monitoring() const override { return {}; }
    void RepaintRouteEditorGrid() override { ++gridRepaints; }
    const std::vector<core::TWRoutePoint>* WeatherWindowRoute(bool) const override { return nullptr; }

    int pointsPlaced = 0;
    int movedWaypoint = -1;
    int gridRepaints = 0;
    RouteLegPainter legs_{*this};
    core::R_typ savedPrimary_, savedSecondary_;
    core::R_typ* savedActive_ = nullptr;
};

TEST_F(RouteLegsOnChartImage, TheLegsNextToThePointInHandAreLeftToTheOverlay)
{
    const struct {
        int16_t state;
        int pointsPlaced;
        int movedWaypoint;
        bool drawn[kWaypoints - 1];
    } cases[] = {
        {1, 0, -1, {true, true, true, true, true, true}},    // shown
        {2, 7, -1, {true, true, true, true, true, false}},   // drawn: the last placed leg
        {3, 0, 4, {true, false, false, false, false, true}},  // waypoint 4 moved: legs 1..4
        {3, 0, -1, {true, true, true, true, true, true}},    // edited, nothing in hand
    };
    for (const auto& c : cases) {
        core::PrimaryRoute.state = c.state;
        pointsPlaced = c.pointsPlaced;
        movedWaypoint = c.movedWaypoint;
        PaintChartImage();
        for (int i = 0; i < kWaypoints - 1; ++i)
            EXPECT_EQ(LegDrawn(i), c.drawn[i]) << "state " << c.state << ", moved " << c.movedWaypoint << ", leg " << i;
    }
}

TEST_F(RouteLegsOnChartImage, ARouteIsDrawnWithItsTurnsComputedAfresh)
{
    core::PrimaryRoute.state = 1;
    PaintChartImage();
    for (int i = 0; i < kWaypoints - 1; ++i) EXPECT_TRUE(LegDrawn(i)) << "leg " << i;
    EXPECT_EQ(gridRepaints, 1) << "the route editor shows the values recomputed";
    EXPECT_EQ(core::ActiveRoute, savedActive_);

    core::PrimaryRoute.state = 0;
    gridRepaints = 0;
    PaintChartImage();
    EXPECT_EQ(gridRepaints, 0) << "no route on the chart image, nothing recomputed";
}

}  // namespace
}  // namespace korvan::overlay::test
