#include "mainwindow/ownship/DeadReckoningEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvan::mainwindow::deadreckoning {

namespace {
constexpr int kMaxCourseOffset = 30;
constexpr int kMaxSpeedOffsetTenths = 100;
constexpr int kMaxSpeedTenths = 999;
constexpr int kLastCourse = 359;
constexpr double kMinutesPerDegree = 60.0;

std::string Format(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

int ChangeCourse(DeadReckoningEntry& e, int v)
{
    switch (e.courseMode) {
    case 'X':
        // Past north either way the course wraps round. The entry keeps the course steered, so
        // the refresh of the edit fields shows it rather than steering back to an older one.
        if (v > kLastCourse || v < 0) v = v < 0 ? kLastCourse : 0;
        e.courseEntryDeg = v;
        e.courseDeg = v;
        return v;
    case 'D':
        v = std::clamp(v, -kMaxCourseOffset, kMaxCourseOffset);
        e.courseEntryDeg = v;
        e.courseDeg = v + e.sensorCourseDeg;
        return v;
    default: e.courseEntryDeg = v; return v;
    }
}

int ChangeSpeed(DeadReckoningEntry& e, int v)
{
    switch (e.speedMode) {
    case 'X':
        v = std::clamp(v, 0, kMaxSpeedTenths);
        e.speedEntryTenths = v;
        e.speedKnots = v * 0.1;
        return v;
    case 'D':
        v = std::clamp(v, -kMaxSpeedOffsetTenths, kMaxSpeedOffsetTenths);
        e.speedEntryTenths = v;
        e.speedKnots = v * 0.1 + e.sensorSpeedKnots;
        return v;
    default: e.speedEntryTenths = v; return v;
    }
}

std::string CourseText(const DeadReckoningEntry& e, int degrees)
{
    return Format(e.courseMode == 'D' && degrees >= 0 ? "+%.0f" : "%.0f", degrees);
}

std::string SpeedText(const DeadReckoningEntry& e, int tenths)
{
    return Format(e.speedMode == 'D' && tenths >= 0 ? "+%.1f" : "%.1f", tenths * 0.1);
}

void TakeOffsetText(PositionOffsets& o, const std::string& text)
{
    o.editing = false;
    if (text.size() < 8) return;
    const double minutes = std::strtod(text.substr(0, 5).c_str(), nullptr);
    const double degrees = minutes / kMinutesPerDegree;
    switch (text[7]) {
    case 'N': o.latitudeDeg = degrees; break;
    case 'S': o.latitudeDeg = -degrees; break;
    case 'E': o.longitudeDeg = degrees; break;
    case 'W': o.longitudeDeg = -degrees; break;
    default: break;
    }
}

std::string OffsetText(const PositionOffsets& o, bool latitude)
{
    const double value = latitude ? o.latitudeDeg : o.longitudeDeg;
    const char* format = latitude ? (value > 0 ? "%5.3f' N" : "%5.3f' S") : (value > 0 ? "%5.3f' E" : "%5.3f' W");
    return Format(format, std::fabs(value) * kMinutesPerDegree);
}

std::string StepOffset(PositionOffsets& o, bool latitude, bool up)
{
    // The step rewrites the field's text, which ends an edit begun by a click into it.
    o.editing = false;
    double& value = latitude ? o.latitudeDeg : o.longitudeDeg;
    value += up ? kOffsetStepDeg : -kOffsetStepDeg;
    return OffsetText(o, latitude);
}

}  // namespace korvan::mainwindow::deadreckoning
