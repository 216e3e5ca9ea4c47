// The autopilot panel's course entry: when the set course goes out and in which order.

#include <gtest/gtest.h>

#include "mainwindow/autopilot/ApCourseCommit.h"

namespace korvan::mainwindow::autopilot {
namespace {

// Ticks until something is sent; -1 when nothing is within `limit` ticks.
int TicksUntilSend(ApCourseCommit& ap, std::vector<ApSend>& sent, int limit = 30)
{
    // The vector is overwritten on each tick, so on a send it holds just the batch of that tick.
    // Counting from 1 makes the result the number of Tick calls made.
    for (int t = 1; t <= limit; ++t)
        if (sent = ap.Tick(); !sent.empty()) return t;
    return -1;
}

TEST(ApCourseCommit, TheSetCourseFollowsTheKnobAndGoesOutSevenTicksAfterTheLastChange)
{
    ApCourseCommit ap;
    ap.Hold(true);
    ap.KnobChanged(5, 350.0f);
    // The knob value is an offset from the given heading, not from the course set before: 350 + 15
    // = 365, which wraps to 5. Adding to the earlier 355 would give 10.
    ap.KnobChanged(15, 350.0f);
    EXPECT_EQ(ap.SetCourse(), 5.0f) << "350 + 15 wraps to 5";
    EXPECT_TRUE(ap.CourseActive());
    EXPECT_TRUE(ap.Tick().empty()) << "nothing while the knob is held";
    ap.Hold(false);
    std::vector<ApSend> sent;
    EXPECT_EQ(TicksUntilSend(ap, sent), ApCourseCommit::kCommitTicks);
    EXPECT_EQ(sent, (std::vector<ApSend>{{ApCommand::SetCourse, 5.0f}}));
    EXPECT_EQ(ap.Knob(), 0);
    EXPECT_EQ(TicksUntilSend(ap, sent), -1) << "the knob's return to 0 sends nothing more";
}

TEST(ApCourseCommit, ASingleKnobStepSendsTheCourseItSets)
{
    ApCourseCommit ap;
    ap.KnobChanged(1, 90.0f);
    std::vector<ApSend> sent;
    ASSERT_EQ(TicksUntilSend(ap, sent), ApCourseCommit::kCommitTicks);
    EXPECT_EQ(sent[0].value, 91.0f);
}

TEST(ApCourseCommit, AHeldArrowStepsTheKnobAndSendsOnlyAfterItIsLetGo)
{
    ApCourseCommit ap;
    ap.Hold(true);
    ap.ArrowStep(+1, 100.0f);
    // The first step plus three repeats bring the knob to 4, so the course becomes 100 + 4 = 104.
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int t = 0; t < 4; ++t) EXPECT_TRUE(ap.Tick().empty());
        ap.ArrowStep(+1, 100.0f);  // every 400 ms while held
    }
    EXPECT_EQ(ap.Knob(), 4);
    ap.Hold(false);
    std::vector<ApSend> sent;
    EXPECT_EQ(TicksUntilSend(ap, sent), ApCourseCommit::kCommitTicks);
    EXPECT_EQ(sent, (std::vector<ApSend>{{ApCommand::SetCourse, 104.0f}}));
    // The send put the knob back to 0, so a step down gives 100 - 1 = 99 and not 103.
    ap.ArrowStep(-1, 100.0f);
    EXPECT_EQ(ap.SetCourse(), 99.0f) << "port steps from the knob's 0";
}

TEST(ApCourseCommit, TheRateOfTurnGoesOutBeforeTheCourse)
{
    ApCourseCommit ap;
    ap.SliderChanged(20);
    ap.SliderChanged(35);
    EXPECT_TRUE(ap.RotActive());
    ap.KnobChanged(-10, 45.0f);
    std::vector<ApSend> sent;
    ASSERT_EQ(TicksUntilSend(ap, sent), ApCourseCommit::kCommitTicks);
    // The two slider changes leave as one command with the last value. The course is 45 - 10 = 35,
    // the same number as the rate, so it is the command that tells the two entries apart.
    EXPECT_EQ(sent, (std::vector<ApSend>{{ApCommand::SetRateOfTurn, 35.0f}, {ApCommand::SetCourse, 35.0f}}));
    EXPECT_FALSE(ap.RotActive());
}

}  // namespace
}  // namespace korvan::mainwindow::autopilot
