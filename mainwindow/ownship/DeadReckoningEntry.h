#pragma once
// The operator's entries for dead reckoning: the course and speed it uses, typed directly
// (mode "X") or as offsets to the sensor values (mode "D"), and the offset of the own position
// in minutes of latitude and longitude.

#include <string>

namespace korvan::mainwindow::deadreckoning {

struct DeadReckoningEntry {
    char courseMode = ' ';         // 'X' direct, 'D' offset to the sensor; other: only kept
    char speedMode = ' ';
    int courseEntryDeg = 0;        // DrCourse
    int speedEntryTenths = 0;      // DrSpeed, tenths of a knot
    double courseDeg = 0.0;        // what dead reckoning steers by
    double speedKnots = 0.0;
    double sensorCourseDeg = 0.0;  // the sensor values an offset is added to
    double sensorSpeedKnots = 0.0;
};

// The up-down's position after a change to `asked`: where the entry was clamped or wrapped the
// control shows what was kept.
int ChangeCourse(DeadReckoningEntry& entry, int asked);
int ChangeSpeed(DeadReckoningEntry& entry, int askedTenths);

// The edit texts: "+%d" / "+%.1f" for an offset of 0 or more, else "%d" / "%.1f".
std::string CourseText(const DeadReckoningEntry& entry, int degrees);
std::string SpeedText(const DeadReckoningEntry& entry, int tenths);

// The own position's offset, degrees (north and east positive).
struct PositionOffsets {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    bool editing = false;  // from a click into a field until its text next changes
};

inline constexpr double kOffsetStepDeg = 0.0000166666;  // 0.001 minute

// A field's text "m.mmm' L": the minutes and the letter N, S, E or W; another letter keeps the
// offsets. Ends the edit in every case.
void TakeOffsetText(PositionOffsets& offsets, const std::string& text);

// One step of the latitude or longitude offset, and the field's text after it: the size in
// minutes with N / S (S for zero) or E / W (W for zero). Ends the edit, as the text changes.
std::string StepOffset(PositionOffsets& offsets, bool latitude, bool up);
std::string OffsetText(const PositionOffsets& offsets, bool latitude);

}  // namespace korvan::mainwindow::deadreckoning
