#include "routemonitor/RouteMonitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/Geometry.h"
#include "core/CoreNeeds.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "routemonitor/RouteGeometry.h"
#include "routemonitor/test/MoveAlong.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::routemonitor {
namespace {

using test::Move;

struct Alert {
    std::string what;  // "raise", "rectify", "remove", "change"
    int32_t key;
    tagALARM_TYPES type;
    friend bool operator==(const Alert&, const Alert&) = default;
};

class RecordingAlerts final : public AlertsForRouteMonitor {
public:
    void RaiseAlert(int32_t key, tagALARM_TYPES type, std::string_view) override { log.push_back({"raise", key, type}); }
    void RectifyAlert(int32_t key, tagALARM_TYPES type) override { log.push_back({"rectify", key, type}); }
    void RemoveAlertsOfType(tagALARM_TYPES type) override { log.push_back({"remove", 0, type}); }
    bool IsAlertActive(tagALARM_TYPES) const override { return false; }
    void ChangeAlertType(int32_t key, tagALARM_TYPES type, int32_t, tagALARM_TYPES, int32_t, std::string_view) override
    {
        log.push_back({"change", key, type});
    }
    void ClearTrackAlertsAtRouteEnd() override { log.push_back({"clear", 0, tagALARM_TYPES::AT_NONE}); }
    bool Raised(tagALARM_TYPES type) const
    {
        for (const Alert& a : log)
            if (a.what == "raise" && a.type == type) return true;
        return false;
    }
    std::vector<Alert> log;
};

class RecordingProgram final : public ProgramForRouteMonitor {
public:
    void RequestRepaint() override {}
    void RequestRouteSentences() override { ++sentenceRequests; }
    void SetAutopilotRouteChangeCounter(int32_t) override {}
    void StartNextWaypointHandOver() override { ++handOvers; }
    void ShowCourseDeviationPanel(bool shown) override { panelShown = shown; }
    void SetMainViewScale(uint32_t scale) override { scales.push_back(scale); }
    void SendXteLimitToAutopilot() override { ++xteLimitsSent; }
    bool AskToPickJoinWaypoint() override
    {
        ++joinQuestions;
        return joinAnswer;
    }
    int sentenceRequests = 0;
    int handOvers = 0;
    bool panelShown = false;
    int joinQuestions = 0;
    bool joinAnswer = false;
    std::vector<uint32_t> scales;
    int xteLimitsSent = 0;
};

// A route built as the route editor builds it (turn points and legs from the route helpers),
// and own ship placed along it.
class RouteMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        route_ = std::make_unique<core::R_typ>();
        core::ActiveRoute = route_.get();
        core::Connect(static_cast<core::MainWindowForCore*>(&window_));
        settings_.activateOnRouteChange = true;
        settings_.waypointAlarms = true;
        settings_.wheelOverDistanceHundredthsNm = 20;
    }
    void TearDown() override
    {
        core::ActiveRoute = &core::PrimaryRoute;
        core::Connect(static_cast<core::MainWindowForCore*>(nullptr));
    }

    void Build(const std::vector<ce::GeoPoint>& points)
    {
        core::R_typ& r = *route_;
        r.routeId = 7;
        r.count = int32_t(points.size());
        r.defaultRadius = 50;
        r.defaultXtd = 10;
        r.defaultSpeed = 100;
        for (int i = 0; i <= r.count; ++i) r.waypoints[i] = core::WP_typ{};
        for (int i = 0; i < r.count; ++i) {
            r.waypoints[i].lon = points[std::size_t(i)].lon;
            r.waypoints[i].lat = points[std::size_t(i)].lat;
        }
        PrepareRouteLegs(r);
    }
    // An L-shaped route: 10 NM north, then 10 NM east.
    void BuildL()
    {
        const ce::GeoPoint a{0, 0x10000000};
        b_ = Move(a, 0, 10);
        Build({a, b_, Move(b_, 90, 10)});
    }
    void At(const ce::GeoPoint& p, double cog = 0.0, double sog = 10.0)
    {
        own_.position = p;
        own_.cogDeg = cog;
        own_.displayCourseDeg = cog;  // no heading: the display course is the COG
        own_.sogKnots = sog;
    }
    void Start() { monitor_.StartRouteMonitoring(*route_, own_, settings_); }
    void Pass() { monitor_.UpdateRouteMonitor(*route_, own_, settings_); }
    // Passes until the join and alert hold-off countdowns have run out.
    void Settle()
    {
        for (int i = 0; i < 6; ++i) Pass();
    }

    core::test::NeutralMainWindow window_;
    std::unique_ptr<core::R_typ> route_;
    RecordingAlerts alerts_;
    RecordingProgram program_;
    RouteMonitor monitor_{alerts_, program_};
    RouteMonitorSettings settings_;
    OwnShipForRoute own_{.positionAvailable = true};
    ce::GeoPoint b_{};
};

TEST_F(RouteMonitorTest, ActivationNeedsRtActivateOrARequestAndSailableTurns)
{
    BuildL();
    At(Move({0, 0x10000000}, 0, 2));
    settings_.activateOnRouteChange = false;
    Start();
    EXPECT_FALSE(monitor_.State().RouteMonitoringOn);
    EXPECT_EQ(route_->state, 1);  // loaded, not monitored

    monitor_.MutableState().ActivationRequest = true;
    Start();
    EXPECT_TRUE(monitor_.State().RouteMonitoringOn);
    EXPECT_TRUE(program_.panelShown);
    EXPECT_EQ(monitor_.State().ToWaypoint, 1);
    EXPECT_EQ(monitor_.State().TrackJoinCountdown, 3);
    EXPECT_EQ(monitor_.State().AlarmHoldOff, 5);

    RouteMonitor other{alerts_, program_};
    route_->turnProblem = 1;
    settings_.activateOnRouteChange = true;
    other.StartRouteMonitoring(*route_, own_, settings_);
    EXPECT_FALSE(other.State().RouteMonitoringOn);
}

TEST_F(RouteMonitorTest, FarOffTheTrackAtActivationTheOperatorIsAskedOnceToPickTheJoinWaypoint)
{
    // Limit 0.1 NM; 0.4 NM off is more than 100/33 limits: too far to join.
    struct Case {
        bool selectWaypointAccess;
        bool libraryRoute;
        bool answer;
        int questions;       // over six passes
        bool pickRequested;  // the next click on the route joins it
        int countdown;       // after the six passes
    };
    const Case cases[] = {
        {true, false, true, 1, true, 0},
        {true, false, false, 1, false, 0},
        {true, true, true, 0, false, 1},  // a library route is never cut: the check repeats
        {false, false, true, 0, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.selectWaypointAccess << k.libraryRoute << k.answer);
        BuildL();
        if (k.libraryRoute) route_->alternatives = "Routes/north.rtz";
        settings_.selectWaypointAccess = k.selectWaypointAccess;
        program_.joinQuestions = 0;
        program_.joinAnswer = k.answer;
        monitor_.MutableState() = {};
        At(Move(Move({0, 0x10000000}, 0, 4), 270, 0.4));
        Start();
        Pass();
        Pass();
        EXPECT_EQ(program_.joinQuestions, 0) << "the check waits for the third pass";
        Settle();
        EXPECT_EQ(program_.joinQuestions, k.questions);
        EXPECT_EQ(monitor_.State().JoinSelectionRequest, k.pickRequested);
        EXPECT_EQ(monitor_.State().TrackJoinCountdown, k.countdown);
        EXPECT_TRUE(monitor_.State().RouteMonitoringOn);
    }
    // Near the track the route is joined without a question.
    BuildL();
    settings_.selectWaypointAccess = true;
    program_.joinQuestions = 0;
    monitor_.MutableState() = {};
    At(Move(Move({0, 0x10000000}, 0, 4), 270, 0.25));  // 33 x 0.25 = 8.25 hundredths: inside
    Start();
    Settle();
    EXPECT_EQ(program_.joinQuestions, 0);
    EXPECT_EQ(monitor_.State().TrackJoinCountdown, 0);
    EXPECT_EQ(route_->waypoints[0].storeMark, 1);
}

TEST_F(RouteMonitorTest, NearestWaypointAheadIgnoresWaypointsBehindTheCourse)
{
    BuildL();
    // On the second leg, heading east: waypoint 1 (incoming course north) differs by 90
    // degrees and is skipped; waypoint 2 is the one ahead.
    At(Move(b_, 90, 3), 90.0);
    Start();
    EXPECT_EQ(monitor_.State().ToWaypoint, 2);
}

// The waypoint ahead is judged by where the ship heads while a heading is valid, not by its
// course over ground: 3 NM along the second leg, waypoint 1 (3 NM off, reached northwards) is
// ahead of a ship heading north and waypoint 2 (7 NM off, reached eastwards) of one heading east.
TEST_F(RouteMonitorTest, NearestWaypointAheadFollowsTheDisplayCourse)
{
    struct Case {
        double cog, displayCourse;
        int32_t toWaypoint;
    };
    for (const Case& k : {Case{90, 90, 2}, Case{0, 90, 2}, Case{90, 0, 1}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "cog " << k.cog << " display course " << k.displayCourse);
        BuildL();
        monitor_.MutableState() = {};
        At(Move(b_, 90, 3), k.cog);
        own_.displayCourseDeg = k.displayCourse;
        Start();
        EXPECT_EQ(monitor_.State().ToWaypoint, k.toWaypoint);
    }
}

TEST_F(RouteMonitorTest, CrossTrackErrorIsPositiveToPortAndDrivesTheOffTrackAlertWithHysteresis)
{
    BuildL();
    const ce::GeoPoint onTrack = Move({0, 0x10000000}, 0, 4);
    At(onTrack);
    Start();
    Settle();
    EXPECT_NEAR(monitor_.Outputs().XteNm, 0.0, 1e-3);
    EXPECT_FALSE(alerts_.Raised(tagALARM_TYPES::AT_OFF_TRACK));

    // Limit 0.1 NM. 0.101 NM to port (west of a northbound leg) is above 100/98 of it.
    At(Move(onTrack, 270, 0.104));
    Pass();
    EXPECT_NEAR(monitor_.Outputs().XteNm, 0.104, 2e-3);
    EXPECT_TRUE(monitor_.State().OffTrackAlarmRaised);
    EXPECT_TRUE(alerts_.Raised(tagALARM_TYPES::AT_OFF_TRACK));
    EXPECT_EQ(alerts_.log.back().key, 1261);

    // Back to 0.099 NM: above 100/102 of the limit, still raised.
    At(Move(onTrack, 270, 0.099));
    Pass();
    EXPECT_TRUE(monitor_.State().OffTrackAlarmRaised);
    // To starboard at 0.05 NM: negative XTE, rectified.
    At(Move(onTrack, 90, 0.05));
    Pass();
    EXPECT_LT(monitor_.Outputs().XteNm, -0.04);
    EXPECT_FALSE(monitor_.State().OffTrackAlarmRaised);
    EXPECT_EQ(alerts_.log.back(), (Alert{"rectify", 1261, tagALARM_TYPES::AT_OFF_TRACK}));
}

TEST_F(RouteMonitorTest, WheelOverAdvancesRaisesNewWaypointAndFinishesTheTurn)
{
    BuildL();
    route_->waypoints[1].remarks = "Scale 1:25000 Pilot boards";
    At(Move({0, 0x10000000}, 0, 4));
    Start();
    Settle();
    EXPECT_EQ(monitor_.State().ToWaypoint, 1);
    // Values on the first leg: 6 NM to the waypoint, less the 0.5 NM turn and the 0.2 NM line.
    EXPECT_NEAR(monitor_.Outputs().DtgNm, 6.0 - 0.5 - 0.2, 0.01);
    EXPECT_NEAR(monitor_.Outputs().TtgHours, monitor_.Outputs().DtgNm / 10.0, 1e-6);
    EXPECT_NEAR(monitor_.Outputs().CourseToSteerDeg, 0.0, 0.01);
    EXPECT_NEAR(monitor_.Outputs().NextLegCourseDeg, 90.0, 0.01);

    // Just past the wheel-over line, 0.6 NM before the waypoint.
    At(Move(b_, 180, 0.6));
    const int before = program_.sentenceRequests;
    Pass();
    EXPECT_EQ(monitor_.State().ToWaypoint, 2);
    EXPECT_TRUE(monitor_.State().WheelOverPassed);
    EXPECT_GT(program_.sentenceRequests, before);
    EXPECT_EQ(alerts_.log.back(), (Alert{"raise", 3, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE}));
    EXPECT_EQ(program_.scales, std::vector<uint32_t>{25000}) << "the chart scale of the waypoint passed";
    EXPECT_EQ(program_.xteLimitsSent, 0) << "no track control";

    // Round the turn onto the second leg: the turn ends once the turn end point is abaft.
    At(Move(b_, 90, 1.0), 90.0);
    Pass();
    Pass();
    EXPECT_FALSE(monitor_.State().WheelOverPassed);
    EXPECT_EQ(monitor_.State().ToWaypoint, 2);
    EXPECT_NEAR(monitor_.Outputs().CourseToSteerDeg, 90.0, 0.01);
    EXPECT_NEAR(monitor_.Outputs().NextLegCourseDeg, -1.0, 1e-6);
    EXPECT_EQ(program_.handOvers, 0) << "no NP5500 to hand the next waypoint to";
}

// Past the wheel-over line the course to steer the pass hands the autopilot rounds the turn from
// where the ship heads: a ship crabbing with 20 degrees of drift is steered as its heading
// says, whatever its course over ground.
TEST_F(RouteMonitorTest, TheCourseToSteerInTheTurnFollowsTheHeadingNotTheCourseOverGround)
{
    BuildL();
    At(Move({0, 0x10000000}, 0, 4));
    Start();
    Settle();
    const ce::GeoPoint pastLine = Move(b_, 180, 0.6);
    At(pastLine);
    Pass();
    ASSERT_TRUE(monitor_.State().WheelOverPassed);
    const auto ctsAt = [&](double cog, double heading) {
        At(pastLine, cog);
        own_.displayCourseDeg = heading;
        Pass();
        EXPECT_TRUE(monitor_.State().WheelOverPassed);
        return monitor_.Outputs().SmoothedCtsDeg;
    };
    const float headingOnly = ctsAt(0.0, 20.0);
    EXPECT_NEAR(ctsAt(20.0, 20.0), headingOnly, 0.01) << "the course over ground does not move it";
    EXPECT_GT(std::fabs(ctsAt(0.0, 0.0) - headingOnly), 0.1) << "the heading does";
}

// Where the to-waypoint advances on the way into a starboard turn, for a ship on the track or off
// it to either side: for turns up to 15 degrees abeam of the wheel-over point (0.2 NM before the
// turn start, which lies R tan(A / 2) before the waypoint) whatever the offset; for sharper turns
// where the ship's track crosses the line through the wheel-over point parallel to the next leg.
TEST_F(RouteMonitorTest, TheToWaypointAdvancesAtTheWheelOverLineOfEveryTurn)
{
    constexpr double kStepNm = 0.002, kApproachNm = 2.0, kRadiusNm = 0.5, kWheelOverNm = 0.2;
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    for (const double turn : {5.0, 10.0, 15.0, 30.0}) {
        for (const double offset : {0.0, -0.05, 0.05, -0.1, 0.1}) {  // NM to starboard (east)
            SCOPED_TRACE(testing::Message() << turn << " degree turn, " << offset << " NM to starboard");
            const ce::GeoPoint a{0, 0x10000000};
            const ce::GeoPoint b = Move(a, 0, 5);
            Build({a, b, Move(b, turn, 5)});
            monitor_.MutableState() = {};
            const ce::GeoPoint track = Move(Move(b, 180, kApproachNm), offset >= 0 ? 90 : 270, std::fabs(offset));
            At(track);
            Start();
            Settle();
            ASSERT_EQ(monitor_.State().ToWaypoint, 1);
            double before = -1;
            for (double run = 0; run < kApproachNm + 0.5; run += kStepNm) {
                At(Move(track, 0, run));
                Pass();
                if (monitor_.State().ToWaypoint == 2) {
                    before = kApproachNm - run;
                    break;
                }
            }
            double expected = kWheelOverNm + kRadiusNm * std::tan(turn / 2 * kDegToRad);
            if (turn > 15.0) expected -= offset / std::tan(turn * kDegToRad);
            EXPECT_NEAR(before, expected, 0.01);
        }
    }
}

// The NP5500 steering the route is handed its next waypoint once the turn is finished, not at
// the wheel-over line.
TEST_F(RouteMonitorTest, AFinishedTurnHandsTheNp5500ItsNextWaypoint)
{
    settings_.trackControl = true;
    settings_.autopilotType = 2;
    BuildL();
    At(Move({0, 0x10000000}, 0, 4));
    Start();
    EXPECT_EQ(program_.xteLimitsSent, 1) << "the first leg's limit at activation";
    Settle();
    At(Move(b_, 180, 0.6));
    Pass();
    ASSERT_TRUE(monitor_.State().WheelOverPassed);
    EXPECT_EQ(program_.xteLimitsSent, 2) << "the next leg's limit once the to-waypoint advanced";
    EXPECT_EQ(program_.handOvers, 0);
    At(Move(b_, 90, 1.0), 90.0);
    Pass();
    Pass();
    ASSERT_FALSE(monitor_.State().WheelOverPassed);
    EXPECT_EQ(program_.handOvers, 1);
}

TEST_F(RouteMonitorTest, APlannedArrivalGivesTheSpeedToGoAndASecondWaypointItsOwnEta)
{
    BuildL();
    At(Move({0, 0x10000000}, 0, 4));
    own_.now = 1'800'000'000;
    Start();
    Settle();
    monitor_.MutableState().EtaWaypoint = 2;
    Pass();
    const double dist = monitor_.Outputs().DtgToEtaWaypointNm;
    EXPECT_EQ(monitor_.Outputs().PlannedArrival, 0);
    EXPECT_FLOAT_EQ(monitor_.Outputs().StgKnots, -1.0f);

    // Arrival planned in two hours; the last leg has a planned 10 kn and keeps its own time.
    settings_.plannedArrivalWaypoint = 2;
    settings_.plannedArrivalUtc = own_.now + 7200;
    route_->waypoints[1].legSpeed = 100;
    Pass();
    const double lastLeg = LegLengthNm(route_->waypoints[1]);
    const double hoursLeft = (7200 - std::trunc(lastLeg / 10.0 * 3600.0)) / 3600.0;
    EXPECT_EQ(monitor_.Outputs().PlannedArrival, own_.now + 7200);
    EXPECT_NEAR(monitor_.Outputs().StgKnots, (dist - lastLeg) / hoursLeft, 1e-3);

    // Too late for the plan: no speed; without ETAs at the current speed no plan at all.
    settings_.plannedArrivalUtc = own_.now + 600;
    Pass();
    EXPECT_FLOAT_EQ(monitor_.Outputs().StgKnots, -1.0f);
    settings_.etaAtCurrentSpeed = false;
    Pass();
    EXPECT_EQ(monitor_.Outputs().PlannedArrival, 0);
    settings_.etaAtCurrentSpeed = true;
    // A plan for another waypoint leaves the ETA.
    settings_.plannedArrivalWaypoint = 1;
    Pass();
    EXPECT_EQ(monitor_.Outputs().PlannedArrival, 0);

    // The second ETA line: to the to-waypoint, the hours of the distance to go; none beyond the route.
    monitor_.MutableState().SecondEtaWaypoint = 1;
    Pass();
    EXPECT_NEAR(monitor_.Outputs().SecondEtaHours, (dist - lastLeg) / 10.0, 0.01);
    EXPECT_GT(monitor_.Outputs().EtaHours, monitor_.Outputs().SecondEtaHours);
    monitor_.MutableState().SecondEtaWaypoint = 3;
    Pass();
    EXPECT_EQ(monitor_.Outputs().SecondEtaHours, 0.0);
}

TEST_F(RouteMonitorTest, FinalWaypointCountsOnlyWithinATenthOfAMileAndAClosedRouteRestarts)
{
    BuildL();
    const ce::GeoPoint last{route_->waypoints[2].lon, route_->waypoints[2].lat};
    At(Move(b_, 90, 4), 90.0);
    Start();
    Settle();
    // The last waypoint's line lies across the last leg through the waypoint: it counts once
    // abeam, and only within a tenth of a mile of it.
    At(Move(last, 270, 0.15), 90.0);
    Pass();
    EXPECT_FALSE(monitor_.State().FinalWaypointPassed);
    At(Move(last, 270, 0.05), 90.0);
    Pass();
    EXPECT_FALSE(monitor_.State().FinalWaypointPassed) << "not yet abeam";
    At(Move(Move(last, 90, 0.02), 0, 0.15), 90.0);
    Pass();
    EXPECT_FALSE(monitor_.State().FinalWaypointPassed) << "abeam, 0.15 NM off";
    At(Move(last, 90, 0.05), 90.0);
    Pass();
    EXPECT_TRUE(monitor_.State().FinalWaypointPassed);
    EXPECT_TRUE(alerts_.Raised(tagALARM_TYPES::AT_FINAL_WP_PASSED));

    // A square whose end meets its start: no "Final WP passed", back to waypoint 1.
    RecordingAlerts closedAlerts;
    RouteMonitor closed{closedAlerts, program_};
    const ce::GeoPoint a{0, 0x10000000};
    const ce::GeoPoint n = Move(a, 0, 5), ne = Move(n, 90, 5), e = Move(ne, 180, 5);
    Build({a, n, ne, e, a});
    // Activation on the third leg, then round the last corner onto the closing leg.
    At(Move(ne, 180, 2), 180.0);
    closed.StartRouteMonitoring(*route_, own_, settings_);
    for (int i = 0; i < 6; ++i) closed.UpdateRouteMonitor(*route_, own_, settings_);
    ASSERT_EQ(closed.State().ToWaypoint, 3);
    At(Move(e, 270, 1), 270.0);
    for (int i = 0; i < 3; ++i) closed.UpdateRouteMonitor(*route_, own_, settings_);
    ASSERT_EQ(closed.State().ToWaypoint, 4);
    At(Move(a, 270, 0.05), 270.0);
    closed.UpdateRouteMonitor(*route_, own_, settings_);
    EXPECT_EQ(closed.State().ToWaypoint, 1);
    EXPECT_FALSE(closed.State().FinalWaypointPassed);
    EXPECT_FALSE(closedAlerts.Raised(tagALARM_TYPES::AT_FINAL_WP_PASSED));
}

TEST_F(RouteMonitorTest, StopClearsTheRouteAlertsAndTheRoute)
{
    BuildL();
    At(Move({0, 0x10000000}, 0, 4));
    Start();
    alerts_.log.clear();
    monitor_.StopRouteMonitoring(*route_, settings_);
    EXPECT_FALSE(monitor_.State().RouteMonitoringOn);
    EXPECT_EQ(route_->routeId, 0);
    const std::vector<Alert> expected{{"remove", 0, tagALARM_TYPES::AT_COURSE_DIFFERENCE},
                                      {"remove", 0, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE},
                                      {"remove", 0, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT},
                                      {"remove", 0, tagALARM_TYPES::AT_FINAL_WP_PASSED},
                                      {"remove", 0, tagALARM_TYPES::AT_OFF_TRACK},
                                      {"rectify", 1261, tagALARM_TYPES::AT_OFF_TRACK}};
    EXPECT_EQ(alerts_.log, expected);
}

TEST_F(RouteMonitorTest, AGreatCircleLegOfARouteInUseIsMeasuredAlongTheGeodesic)
{
    const ce::GeoPoint west = ce::geo::toGeoPoint(-60.0, 50.0), east = ce::geo::toGeoPoint(-10.0, 50.0);
    double rhumbNm = 0, rhumbDeg = 0, geodesicNm = 0, geodesicDeg = 0;
    core::RhumbLineDistBrg(rhumbNm, rhumbDeg, east, west);
    core::GeodesicDistBrg(geodesicNm, geodesicDeg, east, west);
    ASSERT_GT(std::fabs(geodesicDeg - rhumbDeg), 10.0);
    struct Case { int32_t state; uint8_t legGeometry; bool geodesic; };
    for (const Case c : {Case{0, 1, false}, Case{1, 1, false}, Case{2, 1, true}, Case{3, 1, true}, Case{2, 0, false}}) {
        core::R_typ& r = *route_;
        r = core::R_typ{};
        r.routeId = 7;
        r.count = 2;
        r.state = c.state;
        r.waypoints[0].lon = east.lon;
        r.waypoints[0].lat = east.lat;
        r.waypoints[0].legGeometry = c.legGeometry;
        r.waypoints[1].lon = west.lon;
        r.waypoints[1].lat = west.lat;
        PrepareRouteLegs(r);
        EXPECT_NEAR(r.waypoints[0].legCourse, c.geodesic ? geodesicDeg : rhumbDeg, 1e-6) << c.state << "/" << int(c.legGeometry);
        EXPECT_NEAR(r.waypoints[0].legDistance, c.geodesic ? geodesicNm : rhumbNm, 1e-6) << c.state;
    }
}

TEST(RouteMonitorNextStop, FirstStopAtOrAfterTheToWaypointElseTheLastAndNeverSlot499)
{
    RecordingAlerts alerts;
    RecordingProgram program;
    RouteMonitor monitor{alerts, program};
    auto route = std::make_unique<core::R_typ>();
    route->count = 6;
    route->waypoints[4].stayMinutes = 10;
    monitor.MutableState().ToWaypoint = 2;
    EXPECT_EQ(monitor.NextValidWaypoint(*route), 4);
    monitor.MutableState().ToWaypoint = 5;
    EXPECT_EQ(monitor.NextValidWaypoint(*route), 5);
    route->count = 500;
    EXPECT_EQ(monitor.NextValidWaypoint(*route), 498);
}

TEST(RouteMonitorWarnings, WarningTimesByAutopilotType)
{
    struct Case { int32_t type, warning, early, last; };
    for (const Case c : {Case{0, 1, 120, 30}, Case{1, 4, 300, 60}, Case{0, 7, 60, 30}, Case{2, 1, 240, 30},
                         Case{3, 3, 360, 30}, Case{4, 9, 180, 30}}) {
        int32_t early = 0, last = 0;
        WarningSeconds(c.type, c.warning, early, last);
        EXPECT_EQ(early, c.early) << c.type << "/" << c.warning;
        EXPECT_EQ(last, c.last) << c.type << "/" << c.warning;
    }
}

}  // namespace
}  // namespace korvan::routemonitor
