/*
 * Holds the pending course and rate of turn and decides when they are sent. Changes load a
 * countdown that Tick runs down while nothing is held; the course leaves on the step from 1 to 0,
 * and the countdown then runs on below zero until the change counts as settled.
 */
#include "mainwindow/autopilot/ApCourseCommit.h"

#include <algorithm>
#include <cmath>

namespace korvan::mainwindow::autopilot {

namespace {
constexpr int kKnobLimit = 60;
}

float SetCourseOf(int knob, float heading)
{
    // Heading 350 with knob 20 gives 370 and so 10; heading 5 with knob -20 gives -15, which %
    // leaves negative, and the next line makes it 345.
    long course = std::lround(double(knob) + double(heading)) % 360;
    if (course < 0) course += 360;
    return float(course);
}

void ApCourseCommit::KnobChanged(int knob, float heading)
{
    knob_ = std::clamp(knob, -kKnobLimit, kKnobLimit);
    CourseChanged = true;
    setCourse_ = SetCourseOf(knob_, heading);
    CommitCountdown = kCommitTicks;
}

void ApCourseCommit::ArrowStep(int step, float heading)
{
    CommitCountdown = kCommitTicks;
    KnobChanged(knob_ + step, heading);
}

void ApCourseCommit::SliderChanged(int position)
{
    // Only the first move of an edit loads the countdown; later moves just replace the rate.
    if (!RotEditing) {
        RotEditing = true;
        CommitCountdown = kCommitTicks;
    }
    setRot_ = float(position);
}

std::vector<ApSend> ApCourseCommit::SliderFinished()
{
    RotEditing = false;
    return {{ApCommand::SetRateOfTurn, setRot_}};
}

std::vector<ApSend> ApCourseCommit::Tick()
{
    std::vector<ApSend> sent;
    // While a control is held the countdown stands still rather than running out.
    if (CommitCountdown < kQuietBelow || !SendAllowed) return sent;
    const int was = CommitCountdown--;
    if (was == 1 && CourseChanged) {
        if (RotEditing) sent = SliderFinished();
        sent.push_back({ApCommand::SetCourse, setCourse_});
        knob_ = 0;  // the knob returns to 0 without a change of its own
    }
    // After the send at 0, five more ticks bring the countdown to -5, where Tick stops counting.
    if (CommitCountdown == kQuietBelow - 1) CourseChanged = false;
    return sent;
}

}  // namespace korvan::mainwindow::autopilot
