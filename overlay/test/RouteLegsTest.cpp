// The leg walk's step table and the leg texts.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korvan::overlay
