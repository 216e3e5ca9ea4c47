#pragma once
// The two period selectors of the chart settings panel: the days for which date-dependent chart
// objects are shown, and the past period whose chart updates are highlighted. A preset item
// turns into dates from today; the custom item shows the stored dates. Dates are days since
// 30 December 1899; today is the current date rounded down to the day. Main thread only.

#include <array>
#include <cstdint>

namespace korvan::chartmanager {

class TMapConfig;

inline constexpr int32_t kPeriodItems = 11;
// The last two date-dependent items show a fixed range: the routes' times, or the custom dates.
inline constexpr int32_t kDateDepRouteRange = kPeriodItems - 2;
inline constexpr int32_t kDateDepCustomRange = kPeriodItems - 1;
// Days added to today for the stop date of the date-dependent items 0..8.
inline constexpr std::array<int32_t, 9> kDateDependentDaysAhead = {0, 1, 2, 3, 4, 5, 7, 14, 30};
// Days subtracted from today for the start date of the update review items 0..9.
inline constexpr std::array<int32_t, 10> kUpdateReviewDaysBack = {0, 1, 7, 14, 21, 30, 60, 90, 180, 365};
inline constexpr int32_t kUpdateReviewOff = 0;
inline constexpr int32_t kUpdateReviewCustom = 10;

// The date pickers and selectors, as the period logic reads and sets them; each is named by the
// configuration key index of the entry it shows (27..32).
class PeriodControls {
public:
    virtual ~PeriodControls() = default;
    virtual int32_t ComboIndex(int32_t key) const = 0;
    virtual int32_t ComboCount(int32_t key) const = 0;
    virtual double PickerDate(int32_t key) const = 0;
    virtual void SetPickerDate(int32_t key, double date) = 0;
    virtual bool PickerEnabled(int32_t key) const = 0;
    virtual void SetPickerEnabled(int32_t key, bool enabled) = 0;
};

// What the route item needs of the routes.
class RoutesForPeriods {
public:
    virtual ~RoutesForPeriods() = default;
    // Earliest departure and latest arrival over the primary and secondary routes; false when
    // the route editor is missing or no route has times.
    virtual bool RoutesTimeSpan(double& first, double& last) const = 0;
    // The active route is monitored: ask for it to be checked again against the new period.
    virtual void RequestMonitoredRouteCheck() = 0;
};

// Brings dates, pickers and configuration in line with the selected items; true when a picker
// or a configuration date changed. A failure halfway is logged and ends the update; the result
// still says whether anything changed before it.
bool UpdateDateDependentControls(double today, TMapConfig& config, PeriodControls& controls, RoutesForPeriods& routes);
// Today's date in the PC's local clock, rounded down to the day.
double TodayDate();

}  // namespace korvan::chartmanager
