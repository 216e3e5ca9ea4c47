/*
 * Gives route table tests a controllable surrounding: a fake program, fake store writes, and
 * helpers that fill a route and compute its geometry. The routes are globals in core, and
 * core::ActiveRoute selects the one that the fakes and the calculations work on. A test normally
 * fills a route with MakeRoute, adjusts waypoints, calls RecomputeRoute if the geometry or speeds
 * changed, sets the program's fields and then updates the table. The fixture resets both routes
 * and the pointer, so that nothing carries over between tests.
 */
#pragma once
// A route table over the program's primary and secondary routes, with a program whose clock,
// monitoring progress and password the test sets.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CoreNeeds.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "core/route/RouteHelpers.h"
#include "objects/routes/RouteTable.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects::test {

// Queries return the public fields, which a test may change between two updates; notifications are
// counted or listed, so that a test can tell how often the editor raised them.
struct FakeProgram final : ProgramForRouteEditor {
    int32_t CurrentWaypoint() const override { return currentWaypoint; }
    double DistToCurrentWaypointNm() const override { return distToCurrent; }
    int64_t StationTimeUtc() const override { return now; }
    // Days with the time of day as fraction, where 1 January 1970 is day 25569: the default clock
    // gives 25569 + 20833.333 = 46402.333, which is 08:00.
    double NowDays() const override { return 25569.0 + double(now) / 86400.0; }
    int32_t TimeZoneSteps() const override { return 0; }
    bool TrackControlEngaged() const override { return trackControlEngaged; }
    bool TrackControlConfigured() const override { return trackControlConfigured; }
    int32_t MinTurnRadiusTc() const override { return minTurnRadius; }
    std::string EnteredRoutePassword() const override { return password; }
    ce::GeoPoint ChartCursorPosition() const override { return cursor; }
    // The placed position is what ChartCursorPosition returns next, as with a real cursor.
    void PlaceChartCursor(const ce::GeoPoint& position) override { cursor = position; }
    ce::GeoPoint OwnShipPosition() const override { return ownShip; }
    bool RouteForward() const override { return forward; }
    int16_t StoredSafetyCoding() const override { return safetyCoding; }
    void RouteChanged() override { ++routeChanges; }
    void RouteRecalculated() override { ++recalculations; }
    void RefreshSafeTideWindows() override { ++safeTideRefreshes; }
    void RouteWeatherFollows(int route) override { weatherRoutes.push_back(route); }
    void RepaintOverlay() override { ++overlayRepaints; }
    void WaypointDeleted(int slot) override { deletedSlots.push_back(slot); }
    void WarnTurnRadiusBelowMinimum() override { ++turnRadiusWarnings; }
    void WaypointStopChanged() override { ++stopChanges; }

    int32_t currentWaypoint = 0;
    int overlayRepaints = 0;
    double distToCurrent = 0;
    int64_t now = 1'800'000'000;  // 15 January 2027 08:00 UTC
    bool trackControlEngaged = false;
    bool trackControlConfigured = false;
    int32_t minTurnRadius = 0;
    std::string password;
    ce::GeoPoint cursor{};
    ce::GeoPoint ownShip{};
    bool forward = true;
    int16_t safetyCoding = 0;
    int routeChanges = 0;
    int recalculations = 0;
    int safeTideRefreshes = 0;
    std::vector<int> weatherRoutes;  // RouteWeatherFollows, in call order
    int turnRadiusWarnings = 0;
    int stopChanges = 0;
    std::vector<int> deletedSlots;
};

// The main window's store writes as far as the route record goes: the slots move, and what was
// asked is recorded.
struct FakeStoreWrites final : StoreWritesForRouteEditor {
    void InsertWaypoint(int slot, const ce::GeoPoint& position) override {
        inserted.push_back(slot);
        // Works on the active route, so a test using another route must point core::ActiveRoute at
        // it first.
        InsertWaypointSlot(*core::ActiveRoute, slot, position);
    }
    void DeleteWaypoint(int slot) override {
        deleted.push_back(slot);
        DeleteWaypointSlot(*core::ActiveRoute, slot);
    }
    bool StoreRoutePoint(const ce::GeoPoint& position) override {
        storedPoints.push_back(position);
        core::R_typ& route = *core::ActiveRoute;
        // Appends at slot count: with two waypoints the position goes into slot 2 and the count
        // becomes 3. Only the position is written; the slot's other fields keep what they held.
        route.waypoints[route.count].lon = position.lon;
        route.waypoints[route.count].lat = position.lat;
        ++route.count;
        return true;
    }
    std::vector<int> inserted, deleted;
    std::vector<ce::GeoPoint> storedPoints;
};

// Latitude, longitude in degrees.
using Position = std::pair<double, double>;

// Legs, turns and leg lengths of the route, as after an edit.
inline void RecomputeRoute(core::R_typ& route) {
    // The turn and leg functions take only an index and work on the active route, so the pointer
    // is switched for the passes and put back afterwards.
    core::R_typ* saved = core::ActiveRoute;
    core::ActiveRoute = &route;
    // The last waypoint starts no leg, so a route of one waypoint computes none. All courses come
    // before the turns, because a turn lies between two legs and needs the course of the one after
    // it.
    for (int i = 0; i + 1 < route.count; ++i) ComputeLegDistCourse(route, i);
    for (int i = 0; i < route.count; ++i) core::ComputeWaypointTurn(i);
    core::UpdateRouteFlag(&route);
    for (int i = 0; i < route.count; ++i) core::ComputeRouteLeg(i);
    core::ActiveRoute = saved;
}

// A selected route through the positions, with its legs, turns and the given defaults.
inline void MakeRoute(core::R_typ& route, const std::vector<Position>& points, uint8_t geometry = 0,
                      int16_t speed = 100, int32_t id = 7) {
    // Sets only the fields listed here. A test that builds a second route in the same record
    // assigns a fresh R_typ first, otherwise radii, stops or remarks of the earlier one remain.
    route.routeId = id;
    route.state = 1;
    route.count = int32_t(points.size());
    // Speeds are in tenths of a knot, lane and radius in hundredths of a mile: 100 is 10.0 kn and
    // 10 is 0.10 NM.
    route.defaultSpeed = speed;
    route.defaultXtd = 10;
    route.defaultRadius = 10;
    for (size_t i = 0; i < points.size(); ++i) {
        core::WP_typ& wp = route.waypoints[i];
        wp.lat = ce::geo::latDeg2nrm(points[i].first);
        wp.lon = ce::geo::deg2nrm(points[i].second);
        wp.legGeometry = geometry;
    }
    RecomputeRoute(route);
}

class RouteTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Connect(&window);
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    void TearDown() override {
        // The window is a member and goes away with the fixture, so core must let go of it here.
        core::Connect(static_cast<core::MainWindowForCore*>(nullptr));
        core::ActiveRoute = &core::PrimaryRoute;
    }

    // Waypoint slot i is shown in row i + 1; at() throws if the table has no such row.
    const std::string& Cell(int col, int row) const { return table.Rows().at(size_t(row))[size_t(col)]; }

    core::test::NeutralMainWindow window;
    // Must stay declared before the table, which is constructed with it and destroyed first.
    FakeProgram program;
    RouteTable table{program};
};

}  // namespace korvan::objects::test
