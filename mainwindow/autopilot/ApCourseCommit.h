#pragma once
// The autopilot panel's course and rate-of-turn entry: the knob changes the set course by up to
// 60 degrees either way from the autopilot's heading, the arrows step it while held, the slider
// sets the rate of turn; a change is sent once the operator has let go and 0.7 s (seven 100 ms
// ticks) have passed without a further change. The rate of turn goes out first when both
// changed. The knob's return to 0 after a send is the panel's own doing and starts nothing.

#include <cstdint>
#include <vector>

namespace korvan::mainwindow::autopilot {

// Track-control commands of the panel's sentences.
enum class ApCommand : int { SetCourse = 2, SetRateOfTurn = 3 };

struct ApSend {
    ApCommand command;
    float value;  // degrees, or degrees a minute
    bool operator==(const ApSend&) const = default;
};

class ApCourseCommit {
public:
    static constexpr int kCommitTicks = 7;   // 100 ms ticks after the last change
    static constexpr int kQuietBelow = -4;   // the countdown rests below this

    // The operator turned the knob to `knob` (-60..60) with the autopilot at `heading` degrees.
    // Every change sets the course, the first after a quiet spell too: a single notch would
    // otherwise show the knob moved and send the course it had before.
    void KnobChanged(int knob, float heading);
    // Knob, slider or arrow held or let go: nothing is sent while one is held.
    void Hold(bool held) { SendAllowed = !held; }
    // An arrow pressed (+1 starboard, -1 port) or its 400 ms repeat while held: one step.
    void ArrowStep(int step, float heading);
    // The slider moved to `position` (0..100): the set rate of turn follows it.
    void SliderChanged(int position);
    // The slider was let go: the rate of turn goes out.
    std::vector<ApSend> SliderFinished();
    // Every 100 ms: what goes out now.
    std::vector<ApSend> Tick();

    int Knob() const { return knob_; }
    float SetCourse() const { return setCourse_; }
    float SetRateOfTurn() const { return setRot_; }
    bool CourseActive() const { return CourseChanged && CommitCountdown > 0; }  // the set course shows the active colour
    // A knob change not yet settled: from the change until half a second after it went out.
    bool CoursePending() const { return CourseChanged; }
    bool RotActive() const { return RotEditing; }
    int Countdown() const { return CommitCountdown; }

private:
    int knob_ = 0;
    int CommitCountdown = kQuietBelow - 1;
    bool CourseChanged = false;
    bool RotEditing = false;
    bool SendAllowed = true;
    float setCourse_ = 0;
    float setRot_ = 0;
};

// round(knob + heading) brought into 0..359.
float SetCourseOf(int knob, float heading);

}  // namespace korvan::mainwindow::autopilot
