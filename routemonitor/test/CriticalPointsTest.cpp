/*
 * Checks when CheckCriticalPoints warns of a route point and how it names that point. The fixture
 * lays a short straight route and puts it under monitoring; each test then sets alarm limits,
 * places the ship and compares the returned flag with the alerts recorded.
 */
#include "routemonitor/CriticalPoints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "routemonitor/test/MoveAlong.h"

namespace korvan::routemonitor {
namespace {

using test::Move;

// Keeps critical point alerts only, so other alert types cannot disturb the comparisons. It
// reports no alert as active, so a warning given once cannot be explained by this interface's
// answer.
class Raised final : public AlertsForRouteMonitor {
public:
    void RaiseAlert(int32_t key, tagALARM_TYPES type, std::string_view text) override
    {
        if (type == tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT) alerts.push_back({key, std::string(text)});
    }
    void RectifyAlert(int32_t, tagALARM_TYPES) override {}
    void RemoveAlertsOfType(tagALARM_TYPES) override {}
    bool IsAlertActive(tagALARM_TYPES) const override { return false; }
    void ChangeAlertType(int32_t, tagALARM_TYPES, int32_t, tagALARM_TYPES, int32_t, std::string_view) override {}
    void ClearTrackAlertsAtRouteEnd() override {}
    std::vector<std::pair<int32_t, std::string>> alerts;
};

class CriticalPointsTest : public ::testing::Test {
protected:
    // Three waypoints due north at 0, 5 and 10 NM, with the ship bound for the second one. A test
    // places the ship by its distance from the origin.
    CriticalPointsTest() : route(std::make_unique<core::R_typ>())
    {
        route->routeId = 9;
        route->count = 3;
        for (int i = 0; i < 3; ++i) Place(i, Move(origin, 0, 5.0 * i));
        state.RouteMonitoringOn = true;
        state.ToWaypoint = 1;
        own.positionAvailable = true;
    }
    void Place(int slot, const ce::GeoPoint& p)
    {
        route->waypoints[slot].lon = p.lon;
        route->waypoints[slot].lat = p.lat;
    }
    bool Check() { return CheckCriticalPoints(*route, state, own, alerts, critical); }

    const ce::GeoPoint origin{0, 0x10000000};
    std::unique_ptr<core::R_typ> route;
    RouteMonitorState state;
    OwnShipForRoute own;
    Raised alerts;
    // Starts at a value that is no slot, so a later 2 shows that the check wrote it.
    int32_t critical = -1;
};

TEST_F(CriticalPointsTest, DistanceAndTimeLimitsAreReachedOnceEach)
{
    route->waypoints[2].alarmType = 2;  // 2 NM
    route->waypoints[2].alarmValue = 2;
    own.position = Move(origin, 0, 7.5);  // 2.5 NM before waypoint 3
    own.sogKnots = 12.0;
    EXPECT_FALSE(Check());
    // Now 1.9 NM from the point at 10 NM, inside the 2 NM limit. The alert key and text count from
    // 1, while critical holds the slot, hence 3 and 2.
    own.position = Move(origin, 0, 8.1);
    EXPECT_TRUE(Check());
    EXPECT_EQ(alerts.alerts, (std::vector<std::pair<int32_t, std::string>>{{3, "Critical point at WP 3"}}));
    EXPECT_EQ(critical, 2);
    EXPECT_FALSE(Check());  // given once

    // 10 minutes at 12 kn is 2 NM; at SOG 0 only the point itself.
    route->waypoints[2].approachAck = 0;
    // Type 1 makes the value minutes. The ship still lies 1.9 NM off, which takes 9.5 minutes at
    // 12 kn and so falls within the 10.
    route->waypoints[2].alarmType = 1;
    route->waypoints[2].alarmValue = 10;
    alerts.alerts.clear();
    own.sogKnots = 0.0;
    EXPECT_FALSE(Check());
    own.sogKnots = 12.0;
    EXPECT_TRUE(Check());
}

TEST_F(CriticalPointsTest, APassedWaypointWithoutItsWarningIsReportedAtTheNextCheck)
{
    route->waypoints[0].alarmType = 2;
    route->waypoints[0].alarmValue = 1;
    route->waypoints[1].alarmType = 2;
    route->waypoints[1].alarmValue = 1;
    state.ToWaypoint = 2;  // the to-waypoint jumped past waypoint 2
    own.position = Move(origin, 0, 6.0);
    EXPECT_TRUE(Check());
    // Has to stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(alerts.alerts.empty());
    EXPECT_EQ(alerts.alerts.front(), (std::pair<int32_t, std::string>{2, "Critical point at WP 2"}));
}

TEST_F(CriticalPointsTest, ExtraPointsAreNamedFromFiveHundredAndNothingRunsBeforeTheJoin)
{
    route->extraCount = 3;
    // Slot 503 lies outside the three ordinary waypoints. Its key is still the slot plus one, 504,
    // but its name counts from 500, giving CP 3.
    Place(503, Move(origin, 0, 3.0));
    route->waypoints[503].alarmType = 2;
    route->waypoints[503].alarmValue = 1;
    own.position = Move(origin, 0, 2.5);
    // The ship is already 0.5 NM from the point, within its 1 NM limit, so the countdown alone
    // holds the alert back.
    state.TrackJoinCountdown = 1;
    EXPECT_FALSE(Check());
    state.TrackJoinCountdown = 0;
    EXPECT_TRUE(Check());
    EXPECT_EQ(alerts.alerts, (std::vector<std::pair<int32_t, std::string>>{{504, "Critical point CP 3"}}));
}

}  // namespace
}  // namespace korvan::routemonitor
