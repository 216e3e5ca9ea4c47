// The simulated world on a small made-up bay: traffic stays on water deep enough, reports at
// the AIS rates, own ship keeps to its route and its turns, the radar works out closest approaches.

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "sentences/ais/AisPayload.h"

#include "tools/sensorsim/DemoRoute.h"
#include "tools/sensorsim/Fleet.h"
#include "tools/sensorsim/OwnShipRun.h"
#include "tools/sensorsim/RadarPicture.h"
#include "tools/sensorsim/SimGeo.h"

namespace korvan::sensorsim {
namespace {

using namespace std::chrono_literals;

// A bay 0.4 degrees square: 20 m deep water, a 4 m shoal band along the west side and an
// island in the middle.
WaterMask Bay()
{
    WaterMask mask({-76.4, 38.6, -76.0, 39.0}, 200, 200);
    QPainter p(&mask.Image());
    p.fillRect(0, 0, 200, 200, QColor(20, 20, 20));
    p.fillRect(0, 0, 30, 200, QColor(4, 4, 4));
    p.fillRect(80, 80, 40, 40, QColor(WaterMask::kNoWater, WaterMask::kNoWater, WaterMask::kNoWater));
    return mask;
}

TEST(Traffic, VesselsStayOnWaterDeepEnoughForThemAndKeepMoving)
{
    const WaterMask water = Bay();
    Fleet fleet(water, {.classA = 40, .classB = 20, .classBExtended = 5, .aids = 5, .radarOnly = 2}, 7);
    ASSERT_EQ(fleet.Stations().size(), 72u);
    std::vector<LonLat> start;
    for (const Station& s : fleet.Stations()) start.push_back({s.lonDeg, s.latDeg});
    for (int second = 0; second < 3600; ++second) {
        fleet.Move(1s);
        for (const Station& s : fleet.Stations())
            ASSERT_TRUE(water.NavigableAt(s.lonDeg, s.latDeg, s.minDepthM - 1.0))
                << s.mmsi << " at " << s.lonDeg << " " << s.latDeg << " after " << second << " s";
    }
    int moved = 0, deepDraughtOnShoal = 0;
    for (size_t i = 0; i < start.size(); ++i) {
        const Station& s = fleet.Stations()[i];
        moved += RangeBearingTo(start[i], {s.lonDeg, s.latDeg}).distanceNm > 1.0;
        deepDraughtOnShoal += s.voyage.draughtM > 3.0 && water.DepthAt(s.lonDeg, s.latDeg) < 5.0;
        EXPECT_LE(s.sogKn, 25.0);
    }
    EXPECT_GT(moved, 40);  // all but the moored, anchored and the aids
    EXPECT_EQ(deepDraughtOnShoal, 0);
}

TEST(Traffic, ReportsComeAtTheAisRates)
{
    const struct {
        StationKind kind;
        int navStatus;
        double sogKn, rot;
        std::chrono::milliseconds interval;
    } cases[] = {
        {StationKind::ClassA, 0, 12.0, 0, 10s},   {StationKind::ClassA, 0, 12.0, 20, 3333ms},
        {StationKind::ClassA, 0, 18.0, 0, 6s},    {StationKind::ClassA, 0, 18.0, 20, 2s},
        {StationKind::ClassA, 0, 25.0, 0, 2s},    {StationKind::ClassA, 1, 0.2, 0, 3min},
        {StationKind::ClassB, 0, 6.0, 0, 30s},    {StationKind::ClassB, 0, 1.0, 0, 3min},
        {StationKind::AidToNavigation, 0, 0, 0, 3min},
    };
    for (const auto& c : cases) {
        Station s;
        s.kind = c.kind;
        s.navStatus = c.navStatus;
        s.sogKn = c.sogKn;
        s.rotDegPerMin = c.rot;
        EXPECT_EQ(Fleet::ReportInterval(s), c.interval) << int(c.kind) << " " << c.sogKn << " kn";
    }

    // Everyone is heard in the first seconds, then at their own rate.
    const WaterMask water = Bay();
    Fleet fleet(water, {.classA = 30, .classB = 10, .classBExtended = 0, .aids = 2, .radarOnly = 3}, 3);
    std::map<int, std::set<uint32_t>> stationsByType;
    std::map<uint32_t, int> partsB;
    for (SimClock now{0}; now <= Fleet::kFirstReportWindow; now += 100ms)
        fleet.Transmit(now, 0, [&](const SixBitWriter& m) {
            int fill = 0;
            const sentences::AisPayload payload(m.Armoured(fill));
            const uint32_t mmsi = payload.ReadPayloadBits(8, 30);
            stationsByType[payload.MessageType()].insert(mmsi);
            if (payload.MessageType() == 24) partsB[mmsi] += payload.ReadPayloadBits(38, 2) == 1;
        });
    EXPECT_EQ(stationsByType[1].size() + stationsByType[3].size(), 30u);
    EXPECT_GT(stationsByType[3].size(), 0u);
    EXPECT_EQ(stationsByType[5].size(), 30u);
    EXPECT_EQ(stationsByType[18].size(), 10u);
    EXPECT_EQ(stationsByType[24].size(), 10u);
    EXPECT_EQ(partsB.size(), 10u);
    EXPECT_EQ(stationsByType[21].size(), 2u);
}

// The distance of a position from the nearest leg of a route (NM), and whether it lies beside
// a leg rather than beyond both its ends.
double OffTheLegsNm(const std::vector<LonLat>& route, const LonLat& p)
{
    double nearest = 1e9;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const RangeBearing leg = RangeBearingTo(route[i], route[i + 1]);
        const RangeBearing ship = RangeBearingTo(route[i], p);
        const double angle = (ship.bearingDeg - leg.bearingDeg) * M_PI / 180.0;
        const double along = std::clamp(ship.distanceNm * std::cos(angle), 0.0, leg.distanceNm);
        nearest = std::min(nearest, RangeBearingTo(MoveAlong(route[i], leg.bearingDeg, along), p).distanceNm);
    }
    return nearest;
}

bool SamePlace(const LonLat& a, const LonLat& b) { return a.lonDeg == b.lonDeg && a.latDeg == b.latDeg; }

// Sails the route from its first to its last waypoint; the most the ship was off the legs.
double MostOffSailing(OwnShipRun& run, const std::vector<LonLat>& route)
{
    double most = 0;
    for (auto t = 1s; t < 4h && SamePlace(run.Waypoints().front(), route.front()); t += 1s) {
        run.Move(1s);
        EXPECT_NEAR(run.State().sogKn, OwnShipRun::kSpeedKn, OwnShipRun::kCurrentKn + 0.01);
        most = std::max(most, OffTheLegsNm(route, run.State().position));
    }
    EXPECT_TRUE(SamePlace(run.Waypoints().front(), route.back())) << "turned back at the route's end";
    return most;
}

// The ship keeps to the route's legs and sails its turns on the planned radius: off the legs
// only by what the arc itself cuts inside the corner, r (1 / cos(change / 2) - 1).
TEST(OwnShip, KeepsToTheLegsAndTurnsOnTheRoutesRadius)
{
    const struct {
        const char* route;
        std::vector<LonLat> waypoints;
        double radiusNm;
        double mostOffNm;
    } cases[] = {
        {"gentle turns", {{-76.30, 38.70}, {-76.30, 38.80}, {-76.28, 38.90}, {-76.30, 39.00}}, 0.3, 0.03},
        {"a turn of 63 degrees", {{-76.30, 38.70}, {-76.30, 38.80}, {-76.20, 38.85}}, 0.3, 0.3 * (1 / std::cos(31.5 * M_PI / 180) - 1) + 0.03},
        {"a right angle on a wide radius", {{-76.30, 38.70}, {-76.30, 38.80}, {-76.15, 38.80}}, 1.0, 1.0 * (std::sqrt(2.0) - 1) + 0.03},
    };
    for (const auto& c : cases) {
        OwnShipRun run(c.waypoints, std::vector<double>(c.waypoints.size(), c.radiusNm));
        EXPECT_LT(MostOffSailing(run, c.waypoints), c.mostOffNm) << c.route;
    }
}

// The demo's own route, read from its file: the ship stays well inside its lanes (0.15 NM).
TEST(OwnShip, SailsTheDemoRouteInsideItsLanes)
{
    const SimRoute route = LoadRoute(KORVAN_DEMO_ROUTE);
    ASSERT_EQ(route.waypoints.size(), 5u);
    EXPECT_DOUBLE_EQ(route.turnRadiusNm[2], 0.3);  // the route's default
    OwnShipRun run(route.waypoints, route.turnRadiusNm);
    EXPECT_LT(MostOffSailing(run, route.waypoints), 0.05);
}

TEST(Radar, ClosestApproach)
{
    const struct {
        const char* what;
        RangeBearing at;
        double ownCourse, ownSpeed, course, speed, cpa, tcpaMin;
    } cases[] = {
        {"head on", {6.0, 0.0}, 0, 10, 180, 10, 0.0, 18.0},
        {"overtaken from astern", {1.0, 180.0}, 0, 10, 0, 12, 0.0, 30.0},
        {"crossing from starboard", {5.0, 90.0}, 0, 10, 270, 10, std::sqrt(12.5), 15.0},
        {"same course and speed", {2.0, 45.0}, 90, 10, 90, 10, 2.0, 0.0},
        {"passed 12 minutes ago", {3.0, 0.0}, 180, 10, 0, 5, 0.0, -12.0},
    };
    for (const auto& c : cases) {
        double cpa = -1, tcpa = -1;
        ClosestApproach(c.at, c.ownCourse, c.ownSpeed, c.course, c.speed, cpa, tcpa);
        EXPECT_NEAR(cpa, c.cpa, 1e-6) << c.what;
        EXPECT_NEAR(tcpa, c.tcpaMin, 1e-6) << c.what;
    }
}

TEST(Radar, TargetsKeepTheirNumbersWhileTracked)
{
    std::vector<Station> stations(3);
    for (size_t i = 0; i < stations.size(); ++i) {
        stations[i].mmsi = uint32_t(100 + i);
        stations[i].lonDeg = -76.3;
        stations[i].latDeg = 38.7 + 0.02 * double(i + 1);
    }
    stations[2].kind = StationKind::AidToNavigation;  // not a radar target
    RadarPicture radar;
    OwnShipState own{.position = {-76.3, 38.7}};
    auto numbers = [&] {
        std::map<int, double> out;
        for (const RadarTarget& t : radar.Track(own, stations)) out[t.number] = t.distanceNm;
        return out;
    };
    const auto first = numbers();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first.at(1), 1.2, 0.01);
    stations[0].latDeg = 38.9;  // out of range: number 1 is free again
    EXPECT_EQ(numbers().count(2), 1u);
    EXPECT_EQ(numbers().size(), 1u);
    stations[0].latDeg = 38.71;
    EXPECT_NEAR(numbers().at(1), 0.6, 0.01);
}

}  // namespace
}  // namespace korvan::sensorsim
