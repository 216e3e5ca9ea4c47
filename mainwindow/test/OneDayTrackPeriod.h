#pragma once
// For a test's own track points of the last minutes: while it lives, the past track's period is
// one day, which reaches back to yesterday's midnight, so that the points are in it at any hour
// (the default period, today, leaves out what was before midnight).

#include "core/settings/IniGlobals.h"

namespace korvan::mainwindow::test {

struct OneDayTrackPeriod {
    const double kept = core::IniGlobals.track_select_last_num_days;
    OneDayTrackPeriod() { core::IniGlobals.track_select_last_num_days = 1; }
    ~OneDayTrackPeriod() { core::IniGlobals.track_select_last_num_days = kept; }
    OneDayTrackPeriod(const OneDayTrackPeriod&) = delete;
    OneDayTrackPeriod& operator=(const OneDayTrackPeriod&) = delete;
};

}  // namespace korvan::mainwindow::test
