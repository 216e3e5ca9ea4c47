// The leg walk's step table, the leg texts and the lane pen.

#include <gtest/gtest.h>

#include <cmath>

#include "overlay/routes/RouteLegPainter.h"

namespace korvan::overlay {
namespace {

TEST(RouteLegs, WalkStepFollowsTheZoomStep)
{
    struct Case {
        int zoomStep;
        double stepNm;
        int firstJumpLimit;
    } const cases[] = {{0, 20, 300}, {13, 20, 300}, {14, 200, 3000}, {19, 200, 3000}, {20, 400, 400}};
    for (const Case& c : cases) {
        const LegWalkStep step = LegWalkStepFor(c.zoomStep, 10.0f, 1200);
        EXPECT_EQ(step.stepNm, c.stepNm) << c.zoomStep;
        EXPECT_EQ(step.firstJumpLimit, c.firstJumpLimit) << c.zoomStep;
    }
}

TEST(RouteLegs, CourseTextIsRoundedAndSpeedFallsBackToTheRouteDefault)
{
    EXPECT_EQ(LegCourseText(359.6), "360T");
    EXPECT_EQ(LegCourseText(4.4), "004T");
    static core::R_typ route;
    route.count = 2;
    route.defaultSpeed = 125;
    route.waypoints[0].legSpeed = 0;
    route.waypoints[1].legSpeed = 83;
    EXPECT_EQ(LegSpeedText(route, 0), "12.5kn");
    EXPECT_EQ(LegSpeedText(route, 1), "8.3kn");
}

TEST(RouteLegs, LanesAreDottedAndThinWhileHighlighted)
{
    constexpr uint8_t kGreyed = 1 << 2;
    struct Case {
        bool bySwitch;
        int alertRoute;
        bool primary;
        uint8_t flags;
        int laneUnderCursor;
        LanePen expected;
    } const cases[] = {
        {false, 0, true, 0, -1, {2, false}},    // the primary route's own dash
        {false, 0, false, 0, -1, {1, true}},    // the secondary route's own dot
        {true, 0, true, 0, -1, {1, true}},      // highlighted by the switch
        {true, 0, true, kGreyed, -1, {2, false}},  // ... but not a greyed leg
        {false, 1, true, kGreyed, -1, {1, true}},  // the alerts window shows route 1
        {false, 1, false, 0, -1, {1, true}},    // ... not route 2: its own dot
        {false, 2, true, 0, -1, {2, false}},
        {true, 0, true, 0, 3, {3, true}},       // the lane under the cursor while edited
    };
    for (const Case& c : cases) {
        RoutePaintingChoices choices;
        choices.lanesHighlightedBySwitch = c.bySwitch;
        choices.alertWindowHighlightedRoute = c.alertRoute;
        choices.laneUnderCursor = c.laneUnderCursor;
        choices.routeButtonDown[0] = true;
        const LanePen pen = LanePenFor(choices, c.primary, 3, c.flags);
        EXPECT_EQ(pen.width, c.expected.width) << c.bySwitch << c.alertRoute << c.primary << int(c.flags);
        EXPECT_EQ(pen.dotted, c.expected.dotted) << c.bySwitch << c.alertRoute << c.primary << int(c.flags);
    }
}

}  // namespace
}  // namespace korvan::overlay

namespace korvan::overlay {
namespace {

TEST(RouteLegs, WheelOverLineLengthFollowsTheTurn)
{
    constexpr double kX = 0.2;  // corridor half-width, NM
    const double deg = M_PI / 180.0;
    const struct {
        bool across;
        double turnDeg;
        double halfNm;
    } cases[] = {
        {true, 10, 1.5 * kX},
        {false, 20, 1.5 * kX / std::sin(20 * deg)},
        {false, 90, 1.5 * kX},
        {false, 170, 1.5 * kX / std::sin(170 * deg)},  // a sharp turn: a long line
        {false, 180, 1.5 * kX / std::sin(15 * deg)},   // a reversal: the length of a 15-degree turn
    };
    for (const auto& c : cases) EXPECT_NEAR(WheelOverHalfLengthNm(kX, c.across, c.turnDeg), c.halfNm, 1e-9) << c.turnDeg;
    EXPECT_DOUBLE_EQ(WheelOverHalfLengthNm(0.01, false, 90), 0.1);  // at least 0.1 NM
}

}  // namespace
}  // namespace korvan::overlay
