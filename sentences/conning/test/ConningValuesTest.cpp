/*
 * Checks the two calculations behind the conning sentences by calling them directly, without a
 * cycle or the conning fixture. The status word is fed back in from one step to the next, because
 * its speed bits can depend on the previous word. The route values are computed anew from a route
 * and a set of inputs, and each table changes only what its rule depends on.
 */
#include "sentences/conning/ConningValues.h"

#include <gtest/gtest.h>

namespace korvan::sentences::test {
namespace {

TEST(ConningStatusWord, SpeedSignPairsHoldWhileTheSpeedIsBelowATenthOfAKnot) {
    struct Step {
        float longitudinal, bow, stern;
        int32_t expected;  // sign bits 0x4..0x80 after the step
    };
    // Each speed owns a pair of bits, the lower for positive and the higher for negative: 0x4 and
    // 0x8 longitudinal, 0x10 and 0x20 bow, 0x40 and 0x80 stern. So 0.5, -0.3 and 0.2 give 0x4 |
    // 0x20 | 0x40.
    const Step steps[] = {
        {0.0f, 0.0f, 0.0f, 0},                    // nothing known yet: no sign bit
        {0.5f, -0.3f, 0.2f, 0x4 | 0x20 | 0x40},
        {0.05f, 0.09f, -0.09f, 0x4 | 0x20 | 0x40},  // all below 0.1 kn: unchanged
        {-0.05f, 0.0f, -0.099f, 0x4 | 0x20 | 0x40},
        {-0.1f, 0.1f, -0.2f, 0x8 | 0x10 | 0x80},   // 0.1 kn itself switches
        {0.0f, 0.0f, 0.0f, 0x8 | 0x10 | 0x80},
    };
    int32_t word = kConningServiceOption1 | kConningServiceOption2;
    for (const Step& s : steps) {
        ConningStatusInputs in;
        in.longitudinalGroundSpeedKnots = s.longitudinal;
        in.bowTransverseGroundSpeedKnots = s.bow;
        in.sternTransverseGroundSpeedKnots = s.stern;
        // The result is the input of the next step; with a fresh word, the steps below 0.1 kn
        // would have no sign to hold.
        word = UpdateConningStatusWord(word, in);
        EXPECT_EQ(word & 0xFC, s.expected) << s.longitudinal << " " << s.bow << " " << s.stern;
        EXPECT_EQ(word & 0x3, 0x3) << "the service options are kept";
    }
}

TEST(ConningStatusWord, TurnHeadingAndPositionBitsFollowTheirStateEachTick) {
    struct Case {
        const char* name;
        ConningStatusInputs in;
        int32_t expected;
    };
    auto inputs = [](bool turn, int h1, int h2, int sensor, bool missing) {
        ConningStatusInputs in;
        in.turnInProgress = turn;
        in.heading1Timeout = h1;
        in.heading2Timeout = h2;
        in.positionSensorInUse = sensor;
        in.positionMissingOrError = missing;
        return in;
    };
    // A negative timeout means a lost heading. Bit 0x200 needs heading 1 lost and heading 2 valid
    // together, so it stays clear when both are lost. Sensor numbers count from 0, so 1 is the
    // second sensor and sets 0x400.
    const Case cases[] = {
        {"all well on sensor 1", inputs(false, 5, 5, 0, false), 0},
        {"turning", inputs(true, 5, -1, 0, false), 0x100},
        {"heading 1 lost, 2 valid", inputs(false, -1, 3, 0, false), 0x200},
        {"both headings lost", inputs(false, -1, -1, 0, false), 0},
        {"heading 1 still counting", inputs(false, 2, 3, 0, false), 0},
        {"position from sensor 2", inputs(false, 5, 5, 1, false), 0x400},
        {"position missing", inputs(false, 5, 5, 2, true), 0x800},
        {"sensor 2 in error", inputs(false, 5, 5, 1, true), 0xC00},
    };
    for (const Case& c : cases) {
        // Start from every one of these bits set: a bit whose condition is gone is cleared.
        const int32_t word = UpdateConningStatusWord(0x2 | 0xF00, c.in);
        // The whole word is compared and starts without speed sign bits, so one appearing here
        // would fail the test too.
        EXPECT_EQ(word, 0x2 | c.expected) << c.name;
    }
}

OutputRoute ThreeLegRoute() {
    OutputRoute r;
    r.count = 4;
    r.defaultXtd = 25;
    r.waypoints.resize(5);
    const double courses[] = {10.0, 80.0, 170.0, 260.0, 0.0};
    // The limits are in hundredths of a mile. Index 2 has none of its own, and the 40 at index 3
    // belongs to no leg: 0.40 in a result would mean the wrong index was read.
    const uint16_t xtd[] = {0, 15, 0, 40, 0};
    for (int i = 0; i < 5; ++i) {
        r.waypoints[std::size_t(i)].legCourse = courses[i];
        r.waypoints[std::size_t(i)].xtd = xtd[i];
    }
    r.monitoringActive = true;
    r.current = 2;
    r.bearingToWaypointDeg = 84.0;
    r.distanceToWaypointNm = 3.0;
    r.crossTrackErrorNm = -0.125;
    return r;
}

TEST(ConningRouteValues, LegCoursesLimitsAndTimeToGo) {
    OutputRoute r = ThreeLegRoute();
    ConningRouteInputs in;
    in.cogDeg = 75.0;
    in.sogKnots = 12.0;
    in.distanceToRouteEndNm = 21.5;
    // With current 2 the leg is index 1: course 80, limit 15 / 100 = 0.15, and the next course
    // comes from index 2. The time is 3.0 / 12.0 = 0.25 hours and the deviation 75 - 80 = -5.
    ConningRouteValues v = ComputeConningRouteValues(r, in);
    EXPECT_FLOAT_EQ(v.routeCourseDeg, 80.0f);
    EXPECT_FLOAT_EQ(v.nextCourseDeg, 170.0f);
    EXPECT_FLOAT_EQ(v.waypointDistanceNm, 3.0f);
    EXPECT_DOUBLE_EQ(v.timeToGoHours, 0.25);
    EXPECT_FLOAT_EQ(v.crossTrackErrorNm, -0.125f);
    EXPECT_FLOAT_EQ(v.xtdLimitNm, 0.15f);
    EXPECT_FLOAT_EQ(v.courseDeviationDeg, -5.0f);
    EXPECT_FLOAT_EQ(v.distanceToRouteEndNm, 21.5f);

    r.current = 3;  // the to-waypoint is the last
    // At zero speed there is no arrival time, and -1 is expected instead of the result of a
    // division by zero.
    in.sogKnots = 0.0;
    v = ComputeConningRouteValues(r, in);
    EXPECT_FLOAT_EQ(v.nextCourseDeg, -1.0f);
    EXPECT_DOUBLE_EQ(v.timeToGoHours, -1.0);
    EXPECT_FLOAT_EQ(v.xtdLimitNm, 0.25f) << "a leg without its own limit takes the route's";
}

TEST(ConningRouteValues, RouteCourseIsTheBearingOnlyWhenNoLegIsFollowed) {
    struct Case {
        const char* name;
        bool trackControl, courseAsCts, turn;
        int current;
        float expected;
    };
    // The bearing of 84 and the leg course of 80 differ, so the result shows which was taken. Any
    // one of the three conditions selects the leg course, but at current 0 no leg leads to the
    // waypoint and the bearing is used even under track control.
    const Case cases[] = {
        {"course as course to steer", false, true, false, 2, 80.0f},
        {"track control", true, false, false, 2, 80.0f},
        {"in a turn", false, false, true, 2, 80.0f},
        {"none of them", false, false, false, 2, 84.0f},
        {"before the first leg", true, true, false, 0, 84.0f},
    };
    for (const Case& c : cases) {
        OutputRoute r = ThreeLegRoute();
        r.current = c.current;
        r.turnInProgress = c.turn;
        ConningRouteInputs in;
        in.trackControlEnabled = c.trackControl;
        in.trackCourseAsCts = c.courseAsCts;
        EXPECT_FLOAT_EQ(ComputeConningRouteValues(r, in).routeCourseDeg, c.expected) << c.name;
    }
}

TEST(ConningRouteValues, CourseDeviationIsFoldedAcrossNorth) {
    // The difference 350 - 10 = 340 folds to -20, and 10 - 350 = -340 folds to 20. An exactly
    // opposite course comes out as -180, not 180.
    const struct {
        double cog, legCourse;
        float expected;
    } cases[] = {{350.0, 10.0, -20.0f}, {10.0, 350.0, 20.0f}, {190.0, 10.0, -180.0f}, {0.0, 0.0, 0.0f}};
    for (const auto& c : cases) {
        OutputRoute r = ThreeLegRoute();
        // The route's current is 2, so the leg being followed is index 1.
        r.waypoints[1].legCourse = c.legCourse;
        ConningRouteInputs in;
        in.cogDeg = c.cog;
        EXPECT_FLOAT_EQ(ComputeConningRouteValues(r, in).courseDeviationDeg, c.expected) << c.cog << " " << c.legCourse;
    }
}

}  // namespace
}  // namespace korvan::sentences::test
