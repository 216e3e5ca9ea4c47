#include "routemonitor/RoutePanelTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace korvan::routemonitor {
namespace {

TEST(RoutePanelTexts, CrossTrackErrorUnitPrecisionAndSide)
{
    struct Case { double xte; bool alwaysNm; const char* value; const char* unit; const char* side; };
    for (const Case c : {Case{0.3, false, "556", "m", "XTE PORT"}, Case{0.5, false, "0.500", "NM", "XTE PORT"},
                         Case{-12.5, false, "12.50", "NM", "XTE STBD"}, Case{0.0005, false, "1", "m", "XTE"},
                         Case{-0.3, true, "0.300", "NM", "XTE STBD"}}) {
        std::string value, unit, side;
        XteTexts(c.xte, c.alwaysNm, value, unit, side);
        EXPECT_EQ(value, c.value) << c.xte;
        EXPECT_EQ(unit, c.unit) << c.xte;
        EXPECT_EQ(side, c.side) << c.xte;
    }
}

TEST(RoutePanelTexts, DistancesInThreePrecisions)
{
    EXPECT_EQ(PanelDistanceText(150.4), "150");
    EXPECT_EQ(PanelDistanceText(12.34), "12.3");
    EXPECT_EQ(PanelDistanceText(5.678), "5.68");
}

TEST(RoutePanelTexts, RemarksLoseTheirOwnScaleTextAndSplitAtTheFirstSign)
{
    EXPECT_EQ(RemarkWithoutScale("Pilot on board Scale 1:25000 ", 25000), "Pilot on board");
    EXPECT_EQ(RemarkWithoutScale("Scale 1:50000 kept", 25000), "Scale 1:50000 kept");
    EXPECT_EQ(RemarkWithoutScale(" Pilot on board ", 0), " Pilot on board ") << "no scale: as it is";
    EXPECT_EQ(TwoLineRemark("Turn >Harbour<"), "Turn \n>Harbour<");
    EXPECT_EQ(TwoLineRemark("Anchor <B2"), "Anchor \n<B2");
    EXPECT_EQ(TwoLineRemark("Plain"), "Plain");
}

// The "Scale 1:N" that sets a waypoint's chart scale is no text for the officer: the route name
// box, the large layout, both ETA remarks and the docking display show the remark without it. A
// remark that is only the scale leaves the route name, and the docking display a blank.
TEST(RoutePanelTexts, WaypointInformationLeavesOutTheWaypointsScale)
{
    auto route = std::make_unique<core::R_typ>();
    route->count = 4;
    std::snprintf(route->name, sizeof route->name, "%s", "Harbour run");
    route->waypoints[1].remarks = "Scale 1:25000 Pilot >boards";
    route->waypoints[2].remarks = "Scale 1:10000";
    route->waypoints[3].remarks = "Scale 1:5000 Berth 4";
    RouteMonitorState state;
    state.ToWaypoint = 1;
    state.EtaWaypoint = 3;
    state.SecondEtaWaypoint = 1;
    RoutePanelChoices choices;
    choices.sogKnots = 10.0;
    const RoutePanelTexts t = MakeRoutePanelTexts(*route, state, RouteMonitorOutputs{}, choices);
    EXPECT_EQ(t.routeName, "Pilot >boards");
    EXPECT_TRUE(t.waypointInfo);
    EXPECT_EQ(t.dockingRouteText, "Pilot >boards");
    EXPECT_EQ(t.large.waypointInfo, "Pilot \n>boards");
    EXPECT_EQ(t.second.etaRemark, "Berth 4");
    EXPECT_EQ(t.second.eta2Remark, "Pilot >boards");

    state.ToWaypoint = 2;
    const RoutePanelTexts only = MakeRoutePanelTexts(*route, state, RouteMonitorOutputs{}, choices);
    EXPECT_EQ(only.routeName, "Harbour run");
    EXPECT_FALSE(only.waypointInfo);
    EXPECT_EQ(only.dockingRouteText, " ");
    EXPECT_EQ(only.large.waypointInfo, "");
}

TEST(RoutePanelTexts, CaptionsFollowThePresentationAndTheLastLegHasNoNextCourse)
{
    auto route = std::make_unique<core::R_typ>();
    route->count = 3;
    std::snprintf(route->name, sizeof route->name, "%s", "Harbour run");
    RouteMonitorState state;
    state.ToWaypoint = 2;
    RouteMonitorOutputs out;
    out.CourseToSteerDeg = 5.0f;
    out.NextLegCourseDeg = -1.0f;
    out.DtgNm = 2.5f;
    out.CourseDeviationDeg = -12.4f;
    RoutePanelChoices choices;
    choices.sogKnots = 10.0;
    RoutePanelTexts t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_EQ(t.ctsCaption, "To WOL 3 ");
    EXPECT_EQ(t.cts, "005.0\u00B0");
    EXPECT_EQ(t.nextCts, "---");
    EXPECT_EQ(t.deviation, "-12 \u00B0");
    EXPECT_EQ(t.routeName, "Harbour run");

    out.WopPresentation = true;
    out.NextLegCourseDeg = 90.0f;
    route->routeId = core::kRouteIdSkipsBearingTest;
    route->waypoints[2].remarks = " Pilot ";
    t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_EQ(t.ctsCaption, "To WOP 3 ");
    EXPECT_EQ(t.nextCts, "090.0 \u00B0");
    EXPECT_EQ(t.routeName, " Pilot ") << "a remark without a scale as it is";
    route->waypoints[2].remarks.clear();
    EXPECT_EQ(MakeRoutePanelTexts(*route, state, out, choices).routeName, "Temporary route");
}

// The route name texts are due on a pass whose ETA waypoint (above 0) is not the one they were
// written for.
TEST(RoutePanelTexts, RouteTextsAreDueWhenTheEtaWaypointChanges)
{
    auto route = std::make_unique<core::R_typ>();
    route->count = 4;
    struct Case { int32_t eta, shown; bool due; };
    for (const Case c : {Case{2, -1, true}, Case{2, 2, false}, Case{3, 2, true}, Case{0, -1, false}, Case{-1, 2, false}}) {
        RouteMonitorState state;
        state.ToWaypoint = 1;
        state.EtaWaypoint = c.eta;
        state.ShownEtaWaypoint = c.shown;
        EXPECT_EQ(MakeRoutePanelTexts(*route, state, RouteMonitorOutputs{}, RoutePanelChoices{}).routeTextsDue, c.due)
            << c.eta << " after " << c.shown;
    }
}

TEST(RoutePanelTexts, EtaButtonArrivalAndDotsAtAStandstill)
{
    auto route = std::make_unique<core::R_typ>();
    route->count = 4;
    RouteMonitorState state;
    state.ToWaypoint = 1;
    state.EtaWaypoint = 2;
    RouteMonitorOutputs out;
    out.DtgNm = 3.0f;
    out.DtgToEtaWaypointNm = 12.34f;
    out.EtaHours = 25.5;
    RoutePanelChoices choices;
    choices.sogKnots = 6.0;
    choices.finalWaypointText = "Final";
    std::tm start{};
    start.tm_year = 126, start.tm_mon = 11, start.tm_mday = 17, start.tm_hour = 21, start.tm_min = 10;
    start.tm_isdst = -1;
    choices.now = std::mktime(&start);
    RoutePanelTexts t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_EQ(t.etaButton, "wp 3");
    EXPECT_EQ(t.eta, "18.  22:40");  // 25 h 30 min later, local time
    EXPECT_EQ(t.dtgEnd, "12.3");

    state.EtaWaypoint = 3;
    out.EtaHours = 0.0;
    t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_EQ(t.etaButton, "Final");
    EXPECT_EQ(t.eta, "---");

    // At a standstill with ETAs at the current speed the times have no value.
    choices.sogKnots = 0.0;
    t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_EQ(t.ttg, kNoTimeText);
    EXPECT_EQ(t.eta, kNoTimeText);
    // At planned speeds they still do.
    choices.etaAtCurrentSpeed = false;
    out.EtaHours = 1.0;
    EXPECT_NE(MakeRoutePanelTexts(*route, state, out, choices).eta, kNoTimeText);
}

TEST(RoutePanelTexts, TheTurnLargeAndSecondEtaLayoutsHaveTheirOwnForms)
{
    auto route = std::make_unique<core::R_typ>();
    route->count = 4;
    route->waypoints[1].monitorValue = 125;  // 12.5 degrees per minute
    route->waypoints[1].legStraight = 3.0;
    route->waypoints[1].turnArc = 0.5;
    route->waypoints[1].remarks = "Turn >Harbour";
    route->waypoints[2].remarks = " Pilot ";
    route->waypoints[3].remarks = "Berth";
    RouteMonitorState state;
    state.ToWaypoint = 1;
    state.EtaWaypoint = 2;
    RouteMonitorOutputs out;
    out.CourseToSteerDeg = 45.4f;
    out.NextLegCourseDeg = 90.0f;
    out.DtgNm = 2.0f;
    out.XteNm = 0.3;
    out.EtaHours = 2.5;
    out.SecondEtaHours = 30.0;
    RoutePanelChoices choices;
    choices.sogKnots = 8.0;
    std::tm start{};
    start.tm_year = 126, start.tm_mon = 11, start.tm_mday = 17, start.tm_hour = 21, start.tm_min = 10;
    start.tm_isdst = -1;
    choices.now = std::mktime(&start);
    choices.layout = RoutePanelLayout::SecondEta;
    RoutePanelTexts t = MakeRoutePanelTexts(*route, state, out, choices);

    EXPECT_EQ(t.turn.cts, "045.4\u00B0");
    EXPECT_EQ(t.turn.nextCts, "090\u00B0");
    EXPECT_EQ(t.turn.rot, "13");
    EXPECT_EQ(t.turn.xte, "556");
    EXPECT_EQ(t.turn.xteUnit, "m");

    EXPECT_EQ(t.large.toWaypoint, "To 2");
    EXPECT_EQ(t.large.cts, "045");
    EXPECT_EQ(t.large.nextCts, "090");
    EXPECT_EQ(t.large.waypointInfo, "Turn \n>Harbour");
    EXPECT_TRUE(t.large.twoLines);
    EXPECT_EQ(t.large.dtgNextLeg, "5.50");  // 2 NM to go and the 3.5 NM of the next leg
    EXPECT_EQ(t.large.ttg, "00:15:00");  // 2 NM at 8 kn, without the clock form's closing blank

    // With the second ETA layout the arrival within a day shows its seconds.
    EXPECT_EQ(t.eta, "23:40:00");
    EXPECT_EQ(t.second.etaRemark, " Pilot ");
    EXPECT_EQ(t.second.eta2, kNoTimeText);  // no second waypoint chosen
    EXPECT_EQ(t.second.eta2Caption, "");
    state.SecondEtaWaypoint = 3;
    t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_EQ(t.second.eta2Caption, " WP end ");
    EXPECT_EQ(t.second.eta2, "19.  03:10");
    EXPECT_EQ(t.second.eta2Remark, "Berth");
    // The ETA list's time base moves both arrival times (two hours, as UTC ahead of the PC clock).
    choices.etaTimeBaseShiftSeconds = 2 * 3600;
    t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_EQ(t.eta, "01:40:00");
    EXPECT_EQ(t.second.eta2, "19.  05:10");
    choices.etaTimeBaseShiftSeconds = 0;
    state.SecondEtaWaypoint = 2;
    out.SecondEtaHours = 1.25;
    EXPECT_EQ(MakeRoutePanelTexts(*route, state, out, choices).second.eta2, "22:25:00");
    EXPECT_EQ(MakeRoutePanelTexts(*route, state, out, choices).second.eta2Caption, " wp 3 ");

    // Other layouts keep the day form.
    choices.layout = RoutePanelLayout::Standard;
    EXPECT_EQ(MakeRoutePanelTexts(*route, state, out, choices).eta, "17.  23:40");
}

TEST(RoutePanelTexts, APlannedArrivalShowsItsTimeAndTheSpeedToGo)
{
    auto route = std::make_unique<core::R_typ>();
    route->count = 3;
    RouteMonitorState state;
    state.ToWaypoint = 1;
    state.EtaWaypoint = 2;
    RouteMonitorOutputs out;
    out.EtaHours = 2.0;
    std::tm planned{};
    planned.tm_year = 126, planned.tm_mon = 11, planned.tm_mday = 18, planned.tm_hour = 6, planned.tm_min = 30;
    planned.tm_isdst = -1;
    out.PlannedArrival = std::mktime(&planned);
    out.StgKnots = 11.26f;
    RoutePanelChoices choices;
    choices.sogKnots = 9.0;
    RoutePanelTexts t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_TRUE(t.etaIsStg);
    EXPECT_EQ(t.eta, "06:30   11.3 kt");
    // The docking display in use without its speed-to-go option: the arrival time in its place,
    // still in the highlight colour of a planned arrival.
    choices.etaInPlaceOfStg = true;
    choices.now = out.PlannedArrival - 4 * 3600;
    t = MakeRoutePanelTexts(*route, state, out, choices);
    EXPECT_TRUE(t.etaIsStg);
    EXPECT_EQ(t.eta, "18.  04:30");
    choices.etaInPlaceOfStg = false;
    out.StgKnots = -1.0f;  // the planned time has passed
    EXPECT_EQ(MakeRoutePanelTexts(*route, state, out, choices).eta, "---");
    out.PlannedArrival = 0;
    EXPECT_FALSE(MakeRoutePanelTexts(*route, state, out, choices).etaIsStg);
}

}  // namespace
}  // namespace korvan::routemonitor
