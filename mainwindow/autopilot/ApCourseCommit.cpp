#include "mainwindow/autopilot/ApCourseCommit.h"

#include <algorithm>
#include <cmath>

namespace korvan::mainwindow::autopilot {

namespace {
constexpr int kKnobLimit = 60;
}

float SetCourseOf(int knob, float heading)
{
    long course = std::lround(double(knob) + double(heading)) % 360;
    if (course < 0) course += 360;
    return float(course);
}

void ApCourseCommit::KnobChanged(int knob, float heading)
{
    knob_ = std::clamp(knob, -kKnobLimit, kKnobLimit);
    courseChanged_ = true;
    setCourse_ = SetCourseOf(knob_, heading);
    countdown_ = kCommitTicks;
}

void ApCourseCommit::ArrowStep(int step, float heading)
{
    countdown_ = kCommitTicks;
    KnobChanged(knob_ + step, heading);
}

void ApCourseCommit::SliderChanged(int position)
{
    if (!rotEditing_) {
        rotEditing_ = true;
        countdown_ = kCommitTicks;
    }
    setRot_ = float(position);
}

std::vector<ApSend> ApCourseCommit::SliderFinished()
{
    rotEditing_ = false;
    return {{ApCommand::SetRateOfTurn, setRot_}};
}

std::vector<ApSend> ApCourseCommit::Tick()
{
    std::vector<ApSend> sent;
    if (countdown_ < kQuietBelow || !sendAllowed_) return sent;
    const int was = countdown_--;
    if (was == 1 && courseChanged_) {
        if (rotEditing_) sent = SliderFinished();
        sent.push_back({ApCommand::SetCourse, setCourse_});
        knob_ = 0;  // the knob returns to 0 without a change of its own
    }
    if (countdown_ == kQuietBelow - 1) courseChanged_ = false;
    return sent;
}

}  // namespace korvan::mainwindow::autopilot
