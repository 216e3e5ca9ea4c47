// The track-control request: the program's own checks and what goes to the autopilot, the
// buttons' handlers on the started main window, and the wheel-over distance from the autopilot.

#include <gtest/gtest.h>

#include <QLabel>

#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/trackcontrol/AutopilotWheelOver.h"
#include "mainwindow/trackcontrol/TrackControlRequest.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {
namespace {

using trackcontrol::AutopilotCommand;
using trackcontrol::TrackRequestConditions;

// Everything in order: both sensors of each kind, on the leg, on course, at speed.
TrackRequestConditions Good()
{
    TrackRequestConditions c;
    c.positionSensors = {true, true};
    c.headingSensors = {true, true};
    c.speedLog = true;
    c.speedKnots = 12;
    c.minimumSpeedKnots = 3;
    c.maximumCourseDeviationDeg = 10;
    c.laneHundredthsNm = 20;
    c.legCourseDeg = 350;
    c.bearingToTurnStartDeg = 10;  // 20 degrees across north
    return c;
}

TEST(TrackControlRequestTest, EveryFailedCheckGivesItsReasonInOrder)
{
    const struct {
        const char* name;
        void (*change)(TrackRequestConditions&);
        std::vector<std::string> reasons;
    } cases[] = {
        {"all good", [](TrackRequestConditions&) {}, {}},
        {"one heading, both required", [](TrackRequestConditions& c) { c.headingSensors = {true, false}; }, {"Missing sensor(s)"}},
        {"one of each, one required",
         [](TrackRequestConditions& c) {
             c.bothSensorsRequired = false;
             c.positionSensors = {false, true};
             c.headingSensors = {true, false};
         },
         {}},
        {"no speed log", [](TrackRequestConditions& c) { c.speedLog = false; }, {"Missing sensor(s)"}},
        {"slow and off course",
         [](TrackRequestConditions& c) {
             c.speedKnots = -2;
             c.courseDeviationDeg = -11;
         },
         {"Low speed", "Course deviation"}},
        {"outside the lane", [](TrackRequestConditions& c) { c.crossTrackErrorNm = -0.21; }, {"Cross track deviation"}},
        {"lane at 50 percent", [](TrackRequestConditions& c) {
             c.lanePercent = 50;
             c.crossTrackErrorNm = 0.39;
         }, {}},
        {"turn start behind", [](TrackRequestConditions& c) { c.bearingToTurnStartDeg = 170; }, {"Cross track deviation"}},
        {"invalid turn", [](TrackRequestConditions& c) { c.invalidTurn = true; }, {"Invalid turn(s)"}},
    };
    for (const auto& t : cases) {
        TrackRequestConditions c = Good();
        t.change(c);
        EXPECT_EQ(trackcontrol::TrackRequestRefusals(c), t.reasons) << t.name;
    }
    EXPECT_EQ(trackcontrol::RefusalReasonLine({"Low speed", "Course deviation"}), "Reason: Low speed, Course deviation.");
    EXPECT_EQ(trackcontrol::RefusalReasonLine({}), "Reason: Unknown.");
}

TEST(TrackControlRequestTest, AnInvalidTurnCountsOnlyWithoutAStay)
{
    core::R_typ route;
    route.count = 4;
    EXPECT_FALSE(trackcontrol::HasInvalidTurn(route));
    route.waypoints[2].noTurnArc = 1;
    route.waypoints[2].stayMinutes = 15;
    EXPECT_FALSE(trackcontrol::HasInvalidTurn(route));
    route.waypoints[2].stayMinutes = 0;
    EXPECT_TRUE(trackcontrol::HasInvalidTurn(route));
}

TEST(TrackControlRequestTest, TheLegGivesLaneCourseAndTheBearingToTheTurn)
{
    core::R_typ route;
    route.count = 3;
    route.defaultXtd = 25;
    route.waypoints[0].legCourse = 0;
    route.waypoints[1].turnStart = ce::geo::toGeoPoint(10.0, 60.0);
    TrackRequestConditions c = Good();
    trackcontrol::FillLegConditions(c, route, 0, ce::geo::toGeoPoint(10.0, 59.0));
    EXPECT_EQ(c.laneHundredthsNm, 25);  // the route's default
    EXPECT_NEAR(c.bearingToTurnStartDeg, 0.0, 1e-6);
    route.waypoints[0].xtd = 7;
    trackcontrol::FillLegConditions(c, route, 0, ce::geo::toGeoPoint(10.0, 59.0));
    EXPECT_EQ(c.laneHundredthsNm, 7);
}

TEST(TrackControlRequestTest, TheRouteDataVariantSendsTheComingWaypointsFirst)
{
    // Plain variant: the request only.
    EXPECT_EQ(trackcontrol::TrackRequestCommands(false, 3, 10, 60, 30), (std::vector<AutopilotCommand>{{1, 'T', 0}}));
    // Route data first, in the middle of the route: A, B, C, the request, then D.
    const std::vector<AutopilotCommand> middle = trackcontrol::TrackRequestCommands(true, 3, 10, 120, 30);
    const std::vector<AutopilotCommand> wanted = {{7, 'V', 0}, {5, ' ', 0},  {9, ' ', 200}, {8, ' ', 3},
                                                  {11, 'A', 2}, {11, 'B', 3}, {11, 'C', 4},  {1, 'T', 0},
                                                  {11, 'D', 5}};
    EXPECT_EQ(middle, wanted);
    // On the second-last leg: no C (the next is the last waypoint) and no D.
    const std::vector<AutopilotCommand> end = trackcontrol::TrackRequestCommands(true, 8, 10, 120, 30);
    for (const AutopilotCommand& c : end) EXPECT_TRUE(c.letter != 'C' && c.letter != 'D') << c.letter;
    EXPECT_EQ(end.back(), (AutopilotCommand{1, 'T', 0}));
}

TEST(TrackControlRequestTest, TheAutopilotsWheelOverDistanceLessTheWaypoints)
{
    const struct {
        const char* legend;
        int reportedMetres;
        double waypointMetres;
        bool turning;
        int hundredthsNm;
    } rows[] = {
        {"nothing reported", 0, 0.0, false, -1},
        {"within the waypoint's own", 300, 300.0, false, -1},
        {"turning", 1000, 100.0, true, -1},
        {"926 m beyond: half a mile", 1026, 100.0, false, 50},
        {"rounded to the nearest hundredth", 110, 100.0, false, 1},
        {"far beyond the 16-bit setting", 2000000000, 0.0, false, 32767},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(trackcontrol::WheelOverFromAutopilot(row.reportedMetres, row.waypointMetres, row.turning), row.hundredthsNm);
    }
}

class TrackControlStartupTest : public test::StartedWindowTest {};

TEST_F(TrackControlStartupTest, ARefusedRequestTellsWhyAndHeadingModeStartsItsWait)
{
    TForm1 form;
    StartShown(form, false);
    core::SettingsBlock.tc_class_AW = 1;
    core::SensorTimeouts.fill(-1);
    form.btnApTrackClick(nullptr);
    ASSERT_TRUE(form.IsMessagePanelShown());
    EXPECT_EQ(form.PanelMessageLine1->text(), "Track Control not accepted");
    EXPECT_TRUE(form.PanelMessageLine2->text().startsWith("Reason: Missing sensor(s)")) << form.PanelMessageLine2->text().toStdString();
    EXPECT_EQ(form.TrackRequests.trackCountdown, 0);

    form.TrackRequests.trackCountdown = 12;
    form.btnApHdgClick(&form);
    EXPECT_EQ(form.TrackRequests.trackCountdown, 0);
    EXPECT_EQ(form.TrackRequests.headingCountdown, 20);
    EXPECT_EQ(form.TrackRequests.autopilotLinkCountdown, 5);
    form.iTimers1Timer3(nullptr);  // one second
    EXPECT_EQ(form.TrackRequests.headingCountdown, 19);

    // Called by the program, not the operator: the link's grace stays as it is.
    form.TrackRequests.autopilotLinkCountdown = 0;
    form.btnApHdgClick(nullptr);
    EXPECT_EQ(form.TrackRequests.autopilotLinkCountdown, 0);
}

}  // namespace
}  // namespace korvan::mainwindow
