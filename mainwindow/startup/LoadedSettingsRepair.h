#pragma once
// The checks the settings stage runs over the settings that InitApplication loaded: values out
// of their range are repaired in the settings block, so that the next save stores the repaired
// value, and each repair is logged with its old and new value. Also the values derived from the
// settings that the main window shows (course-change alert times, alarm volume position, the
// rate-of-turn scales). Pure: no window is touched.

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/SettingsBlock.h"

namespace korvan::mainwindow {

// Seconds before the next course change at which the route monitor gives its first (warn) and
// second (alarm) alert, from [Setup] tc_ap_type and tc_warning.
struct CourseChangeTimes {
    int32_t warnSeconds = 60;
    int32_t alarmSeconds = 30;
};
CourseChangeTimes CourseChangeTimesFor(int32_t tcApType, int32_t tcWarning);

// One repaired value: the setting's name with its old and new value.
struct SettingRepair {
    std::string name;
    double from = 0;
    double to = 0;
};

struct RepairInputs {
    int32_t timeZoneBiasMinutes = 0;  // UTC minus local time
    bool trackControlAvailable = false;  // [Setup] tc_ap_type other than 3
    int32_t languageCount = 0;           // entries of the language list
};

// Repairs the block in place, in the order the settings stage shows the values, and returns
// (and logs) what it changed. Values set on every start whatever they held (the draught, the
// time zone, ais_alarm_cpa, the symbol buttons, the presentation mode) are set without a log
// line unless the stored value was different.
std::vector<SettingRepair> RepairLoadedSettings(core::SettingsBlock_typ& block, const RepairInputs& inputs);

// Position 0..4 of the alarm volume slider: whole part of (volume - min) / ((max - min) / 4),
// clamped to 0..4; 0 when the range is empty.
int32_t AlarmVolumePosition(int32_t volume, int32_t minValue, int32_t maxValue);

// Item of the class B sleeping range list for a range in nautical miles; -1 for a range not in
// the list (the list keeps its item).
int32_t ClassBRangeItem(int32_t nauticalMiles);

// The autopilot panel's rate-of-turn slider and the docking display's rate-of-turn gauge.
struct RateOfTurnScales {
    int32_t sliderMax = 0, sliderMajorTicks = 0, sliderMinorTicks = 0;
    int32_t gaugeSpan = 0, gaugeMajorTicks = 0;  // the gauge runs -span..span
};
RateOfTurnScales RateOfTurnScalesFor(int32_t tcRotMax);

// Day numbers from 30 December 1899 that the date settings may hold: 1 January 1980 ..
// 14 May 2042.
inline constexpr double kFirstSettingDate = 29221;
inline constexpr double kLastSettingDate = 52000;

}  // namespace korvan::mainwindow
