// The simulated world on a small made-up bay: traffic stays on water deep enough, reports at
// the AIS rates, own ship keeps to its route, the radar works out closest approaches.

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <map>
#include <set>

#include "sentences/ais/AisPayload.h"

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

TEST(OwnShip, FollowsTheRouteWandersOffNowAndThenAndTurnsBackAtItsEnd)
{
    const std::vector<LonLat> route{{-76.30, 38.70}, {-76.30, 38.80}, {-76.20, 38.85}};
    OwnShipRun run(route);
    double mostOffWhileKeeping = 0, mostOffWandering = 0;
    bool turnedBack = false;
    for (auto t = 1s; t < 90min; t += 1s) {
        run.Move(1s, t);
        const OwnShipState& s = run.State();
        EXPECT_NEAR(s.sogKn, OwnShipRun::kSpeedKn, OwnShipRun::kCurrentKn + 0.01);
        turnedBack = turnedBack || run.Waypoints().front().lonDeg == route.back().lonDeg;
        // Distance off the current leg, away from the turns at its ends.
        const LonLat& from = run.Waypoints()[size_t(s.nextWaypoint - 1)];
        const RangeBearing leg = RangeBearingTo(from, run.Waypoints()[size_t(s.nextWaypoint)]);
        const RangeBearing ship = RangeBearingTo(from, s.position);
        const double angle = (ship.bearingDeg - leg.bearingDeg) * M_PI / 180.0;
        const double along = ship.distanceNm * std::cos(angle);
        if (along < 1.0 || along > leg.distanceNm - 1.0) continue;
        const double off = std::fabs(ship.distanceNm * std::sin(angle));
        const bool wandering = t >= OwnShipRun::kFirstWander &&
                               (t - OwnShipRun::kFirstWander) % OwnShipRun::kWanderEvery < OwnShipRun::kWanderFor + 6min;
        double& most = wandering ? mostOffWandering : mostOffWhileKeeping;
        most = std::max(most, off);
    }
    EXPECT_LT(mostOffWhileKeeping, 0.1);  // within the route's channel
    EXPECT_GT(mostOffWandering, 0.3);     // out of it
    EXPECT_TRUE(turnedBack);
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
