#include "core/route/RouteHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/helpers/Geometry.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "core/settings/IniGlobals.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::core {
namespace {

constexpr double kPi = 3.14159265358979323846;

ce::GeoPoint Move(const ce::GeoPoint& from, double bearingDeg, double nm) {
    ce::GeoPoint out{};
    ce::geo::RL_DirPosComputation(from, out, bearingDeg * kPi / 180, nm);
    return out;
}

double DistanceNm(const ce::GeoPoint& a, const ce::GeoPoint& b) {
    double d = 0, brg = 0;
    RhumbLineDistBrg(d, brg, a, b);
    return d;
}

class FakeMainWindow : public test::NeutralMainWindow {
public:
    bool etaShown = false;
    bool panelShown = false;
    float toCurrent = 0;
    bool EtaCalculatorShown() const override { return etaShown; }
    bool WaypointPanelShown() const override { return panelShown; }
    float DistanceToCurrentWaypointNm() const override { return toCurrent; }
};

// A route in a scratch record with its legs computed as the route editor does, and the
// derived values recomputed in the callers' order.
class RouteHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        route_ = std::make_unique<R_typ>();
        ActiveRoute = route_.get();
        IniGlobals.TrackControlEnabled = false;
        CurrentWaypointIndex = 0;
        PixelsPerNm = 1.0;
        Connect(static_cast<MainWindowForCore*>(&main_));
    }
    void TearDown() override {
        ActiveRoute = &PrimaryRoute;
        IniGlobals.TrackControlEnabled = true;
        PixelsPerNm = 1.0;
        Connect(static_cast<MainWindowForCore*>(nullptr));
    }

    void Build(std::initializer_list<ce::GeoPoint> points, int16_t defaultRadius = 50) {
        R_typ& r = *route_;
        r.count = 0;
        r.routeId = 7;
        r.defaultRadius = defaultRadius;
        r.defaultXtd = 10;
        for (const ce::GeoPoint& p : points) {
            WP_typ& wp = r.waypoints[r.count];
            wp = WP_typ{};
            wp.lon = p.lon;
            wp.lat = p.lat;
            wp.number = uint16_t(r.count);
            ++r.count;
        }
        for (int i = 0; i + 1 < r.count; ++i) {
            WP_typ& wp = r.waypoints[i];
            RhumbLineDistBrg(wp.legDistance, wp.legCourse, {wp.lon, wp.lat},
                             {r.waypoints[i + 1].lon, r.waypoints[i + 1].lat});
        }
    }
    void Recompute() {
        for (int i = 0; i < route_->count; ++i) ComputeWaypointTurn(i);
        UpdateRouteFlag();
        for (int i = 0; i < route_->count; ++i) ComputeRouteLeg(i);
    }
    WP_typ& Wp(int i) { return route_->waypoints[i]; }
    static ce::GeoPoint Pos(const WP_typ& wp) { return {wp.lon, wp.lat}; }

    std::unique_ptr<R_typ> route_;
    FakeMainWindow main_;
};

const ce::GeoPoint kOrigin{0, 0};

TEST_F(RouteHelpersTest, RightAngleTurn) {
    const ce::GeoPoint w1 = Move(kOrigin, 90, 10);
    Build({kOrigin, w1, Move(w1, 0, 10)});
    Recompute();
    EXPECT_EQ(Wp(0).turnEnd, kOrigin);
    EXPECT_EQ(Wp(1).noTurnArc, 0);
    // 0.5 NM radius, 90 degrees: the arc starts and ends 0.5 NM from the waypoint.
    EXPECT_NEAR(DistanceNm(Wp(1).turnStart, Pos(Wp(1))), 0.5, 1e-3);
    EXPECT_NEAR(DistanceNm(Wp(1).turnEnd, Pos(Wp(1))), 0.5, 1e-3);
    EXPECT_NEAR(DistanceNm(Wp(1).turnCentre, Pos(Wp(1))), 0.5 * std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(DistanceNm(Wp(1).turnCentre, Wp(1).turnStart), 0.5, 1e-3);
    // The last waypoint has no turn unless the route state asks for one.
    EXPECT_EQ(Wp(2).turnStart, Pos(Wp(2)));
    EXPECT_EQ(route_->turnProblem, 0);
    // Legs: straight parts between the arcs and the quarter circle.
    EXPECT_NEAR(Wp(0).legStraight, 9.5, 1e-3);
    EXPECT_NEAR(Wp(1).legStraight, 9.5, 1e-3);
    EXPECT_NEAR(Wp(1).turnArc, 90 * 50 * 0.000174533, 1e-6);
    EXPECT_EQ(Wp(2).legStraight, 0);
    EXPECT_EQ(Wp(2).turnArc, 0);
}

TEST_F(RouteHelpersTest, StayAndReversalLeaveNoArc) {
    const ce::GeoPoint w1 = Move(kOrigin, 90, 10);
    Build({kOrigin, w1, Move(w1, 0, 10), Move(w1, 0, 20)});
    Wp(1).stayMinutes = 5;
    Recompute();
    EXPECT_EQ(Wp(1).noTurnArc, 1);
    EXPECT_EQ(Wp(1).turnStart, Pos(Wp(1)));
    EXPECT_EQ(Wp(1).turnCentre, Pos(Wp(1)));
    EXPECT_EQ(route_->turnProblem, 0);

    // Course reversal: half angle 0 becomes 0.1 degrees; the arc would lie far behind the
    // previous waypoint, so the turn is not sailed as an arc.
    Build({kOrigin, w1, kOrigin});
    Recompute();
    EXPECT_EQ(Wp(1).noTurnArc, 1);
    EXPECT_EQ(Wp(1).turnEnd, Pos(Wp(1)));
    EXPECT_EQ(route_->turnProblem, 1);
}

TEST_F(RouteHelpersTest, CoursesEitherSideOfNorthAreNoOverlap) {
    const ce::GeoPoint w1 = Move(kOrigin, 0, 30);
    Build({Move(w1, 179, 10), w1, Move(w1, 1, 10)});
    Wp(0).legCourse = 359;
    Wp(1).legCourse = 1;
    Recompute();
    Recompute();  // now the next waypoint's turn start is known as well
    EXPECT_EQ(Wp(1).noTurnArc, 0);
    EXPECT_EQ(route_->turnProblem, 0);
}

TEST_F(RouteHelpersTest, TrackControlFlagsTightTurnsAndSetsWheelOver) {
    const ce::GeoPoint w1 = Move(kOrigin, 90, 10);
    Build({kOrigin, w1, Move(w1, 0, 10)});
    IniGlobals.TrackControlEnabled = true;
    SettingsBlock.tc_radius_min = 60;  // 0.6 NM, above the route's 0.5
    Recompute();
    EXPECT_EQ(Wp(1).noTurnArc, 1);
    EXPECT_NE(Wp(1).turnStart, Pos(Wp(1)));  // the points stay as computed
    SettingsBlock.tc_radius_min = 10;
    CurrentWaypointIndex = 1;
    CopyRoute(route_.get(), &PrimaryRoute);
    ActiveRoute = &PrimaryRoute;
    ComputeWaypointTurn(1);
    EXPECT_NEAR(WheelOverDistance, 926, 2);  // 0.5 NM in whole metres
    korvan::test::ResetProgramState();
    PrimaryRoute.count = 0;
}

TEST_F(RouteHelpersTest, PointAfterTheLastWaypointFollowsTheCursor) {
    struct CursorWindow : FakeMainWindow {
        ce::GeoPoint ChartCursorPosition() const override { return {1234, 5678}; }
    } cursor;
    Connect(static_cast<MainWindowForCore*>(&cursor));
    Build({kOrigin, Move(kOrigin, 90, 10)});
    ComputeWaypointTurn(2);
    EXPECT_EQ(Wp(2).turnStart, (ce::GeoPoint{1234, 5678}));
    ComputeWaypointTurn(500);  // out of range: nothing
    ComputeWaypointTurn(-1);
}

TEST_F(RouteHelpersTest, FindingWaypoints) {
    Build({kOrigin, Move(kOrigin, 90, 10), Move(kOrigin, 90, 20)});
    Wp(1).number = 2;  // numbers run 0, 2, 1
    Wp(2).number = 1;
    Wp(1).id = 41;
    Wp(2).id = 42;
    Wp(3).number = 3;  // beyond the route
    EXPECT_EQ(FindWaypoint(2, nullptr, 0), 1);
    EXPECT_EQ(FindWaypoint(2, nullptr, 42), -1);
    EXPECT_EQ(FindWaypoint(1, route_.get(), 42), 2);
    EXPECT_EQ(FindWaypoint(3, nullptr, 0), -1);  // number = count
    EXPECT_EQ(FindWaypoint(-1, nullptr, 0), -1);

    EXPECT_TRUE(RouteHasWaypointId(7, nullptr));  // the route's own id
    EXPECT_FALSE(RouteHasWaypointId(41, nullptr));  // waypoints without store ids
    route_->storeIds = 1;
    EXPECT_TRUE(RouteHasWaypointId(41, nullptr));
    EXPECT_FALSE(RouteHasWaypointId(43, nullptr));

    EXPECT_TRUE(WaypointNumbersDescendAt(41, nullptr));
    EXPECT_FALSE(WaypointNumbersDescendAt(42, nullptr));  // the last waypoint has no successor
}

TEST_F(RouteHelpersTest, LegTimes) {
    Build({kOrigin, Move(kOrigin, 90, 10), Move(kOrigin, 90, 20), Move(kOrigin, 90, 30)});
    for (int i = 0; i < 3; ++i) {
        Wp(i).legStraight = 9;
        Wp(i).turnArc = 1;
        Wp(i).legSpeed = 100;  // 10 kn
    }
    Wp(0).stayMinutes = 60;
    Wp(1).stayMinutes = 30;
    Wp(2).stayMinutes = 999;  // the stay at the last waypoint counted is not added
    double timed = 0, untimed = 0;
    ASSERT_TRUE(RouteLegTimes(route_.get(), 0, 2, timed, untimed));
    EXPECT_NEAR(timed, (2.0 + 1.0 + 0.5) / 24, 1e-12);
    EXPECT_EQ(untimed, 0);

    main_.etaShown = true;
    ASSERT_TRUE(RouteLegTimes(route_.get(), 0, 2, timed, untimed));
    EXPECT_NEAR(timed, 1.5 / 24, 1e-12);
    EXPECT_NEAR(untimed, 20, 1e-12);

    // From the current waypoint with the waypoint panel shown: the distance to it counts.
    main_.etaShown = false;
    main_.panelShown = true;
    main_.toCurrent = 5;
    CurrentWaypointIndex = 1;
    Wp(2).stayMinutes = 0;
    ASSERT_TRUE(TimeToWaypoint(route_.get(), 3, timed, untimed));
    EXPECT_NEAR(timed, (0.5 + 0.5 + 1 + 1) / 24, 1e-12);

    EXPECT_FALSE(RouteLegTimes(route_.get(), 2, 2, timed, untimed));
    EXPECT_FALSE(RouteLegTimes(route_.get(), 0, 4, timed, untimed));
    EXPECT_EQ(timed, 0);
    Connect(static_cast<MainWindowForCore*>(nullptr));
    EXPECT_FALSE(RouteLegTimes(route_.get(), 0, 2, timed, untimed));
}

TEST_F(RouteHelpersTest, HitTests) {
    const ce::GeoPoint w1 = Move(kOrigin, 90, 10);
    Build({kOrigin, w1, Move(w1, 0, 10)});
    Recompute();
    // On the 0.1 NM limit line beside the middle of leg 0.
    const ce::GeoPoint onLimit = Move(Move(kOrigin, 90, 5), 0, 0.1);
    PixelsPerNm = 100;  // corridor 10 pixels: too narrow to offer
    EXPECT_EQ(HitTestRouteLeg(onLimit), -1);
    PixelsPerNm = 300;
    EXPECT_EQ(HitTestRouteLeg(onLimit), 0);
    EXPECT_EQ(HitTestRouteLeg(Move(Move(kOrigin, 90, 5), 0, 0.5)), -1);
    Wp(0).legGeometry = 1;  // great-circle legs are not offered
    EXPECT_EQ(HitTestRouteLeg(onLimit), -1);
    Wp(0).legGeometry = 0;

    double d = 0, b = 0;
    ASSERT_TRUE(DistanceToRouteLeg(onLimit, 0, d, b));
    EXPECT_NEAR(d, 0.1, 1e-3);
    EXPECT_FALSE(DistanceToRouteLeg(onLimit, 2, d, b));

    // The middle of the arc of waypoint 1: 0.5 NM from the centre, towards the waypoint.
    const ce::GeoPoint centre = Wp(1).turnCentre;
    double toWp = 0, brg = 0;
    RhumbLineDistBrg(toWp, brg, centre, Pos(Wp(1)));
    const ce::GeoPoint arcMiddle = Move(centre, brg, 0.5);
    PixelsPerNm = 100;
    EXPECT_EQ(HitTestRouteTurn(arcMiddle), 1);
    EXPECT_EQ(HitTestRouteTurn(Move(centre, brg + 180, 0.5)), -1);  // the far side of the circle
    EXPECT_EQ(HitTestRouteTurn(Pos(Wp(1))), -1);                    // on the waypoint mark

    // Dragging the arc's middle to where it is gives the radius it has.
    double radius = 0;
    ASSERT_TRUE(TurnRadiusFromDrag(arcMiddle, 1, radius));
    EXPECT_NEAR(radius, 0.5, 1e-3);
    ASSERT_TRUE(TurnRadiusFromDrag(Move(Pos(Wp(1)), brg, 1), 1, radius));  // beyond the waypoint
    EXPECT_EQ(radius, 0);
    EXPECT_FALSE(TurnRadiusFromDrag(arcMiddle, 0, radius));
}

TEST_F(RouteHelpersTest, CopyingRanges) {
    for (int i = 0; i < 500; ++i) Wp(i).number = uint16_t(i);
    Wp(497).remarks = "remark";
    auto target = std::make_unique<R_typ>();
    target->waypoints[5].number = 9999;
    CopyRouteWaypoints(target.get(), route_.get(), 0, 495, 10);  // only 5 fit
    EXPECT_EQ(target->waypoints[0].number, 495);
    EXPECT_EQ(target->waypoints[2].remarks, "remark");
    EXPECT_EQ(target->waypoints[4].number, 499);
    EXPECT_EQ(target->waypoints[5].number, 9999);

    // Within one route, overlapping.
    CopyRouteWaypoints(route_.get(), route_.get(), 1, 0, 3);
    EXPECT_EQ(Wp(1).number, 0);
    EXPECT_EQ(Wp(2).number, 1);
    EXPECT_EQ(Wp(3).number, 2);
    CopyRouteWaypoints(route_.get(), route_.get(), 500, 0, 3);  // out of range: nothing
    CopyRouteWaypoints(route_.get(), nullptr, 0, 0, 3);

    Build({kOrigin, Move(kOrigin, 90, 10)});
    std::snprintf(route_->name, sizeof route_->name, "%s", "Bergen - Stavanger");
    route_->routeTags = "coastal";
    route_->extraCount = 2;
    Wp(502).remarks = "extra";
    target->waypoints[3].remarks = "kept";
    route_->storeIds = 1;
    route_->joinOnLoad = 1;  // the four header bytes go with the route
    route_->turnProblem = 1;
    route_->loadedForward = 0;  // loaded from its end: so are its slots in the copy
    target->loadPending = 1;
    CopyRoute(route_.get(), target.get());
    EXPECT_STREQ(target->name, "Bergen - Stavanger");
    EXPECT_EQ(target->loadPending, 0);
    EXPECT_EQ(target->storeIds, 1);
    EXPECT_EQ(target->turnProblem, 1);
    EXPECT_EQ(target->joinOnLoad, 1) << "a route joined on load is still the extended route";
    EXPECT_EQ(target->loadedForward, 0);
    EXPECT_EQ(target->routeTags, "coastal");
    EXPECT_EQ(target->count, 2);
    EXPECT_EQ(target->waypoints[1].lon, Wp(1).lon);
    EXPECT_EQ(target->waypoints[502].remarks, "extra");
    EXPECT_EQ(target->waypoints[3].remarks, "kept");
}

}  // namespace
}  // namespace korvan::core
