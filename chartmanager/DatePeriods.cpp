#include "chartmanager/DatePeriods.h"

#include <cmath>
#include <exception>

#include "chartmanager/Mapconfig.h"
#include "core/helpers/ShipTime.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

namespace {

// A picker and its configuration entry set to a computed date; whether either changed.
bool setComputed(int32_t key, double date, TMapConfig& config, PeriodControls& controls)
{
    if (controls.PickerDate(key) == date && config.GetDouble(key) == date) return false;
    controls.SetPickerDate(key, date);
    config.SetDouble(key, date);
    return true;
}

// A picker set to a stored date; whether it changed. A picker shows whole days: a stored
// time of day changes nothing.
bool showStored(int32_t key, double date, PeriodControls& controls)
{
    const double day = std::floor(date);
    if (controls.PickerDate(key) == day) return false;
    controls.SetPickerDate(key, day);
    return true;
}

void enablePicker(int32_t key, bool enabled, PeriodControls& controls)
{
    if (controls.PickerEnabled(key) != enabled) controls.SetPickerEnabled(key, enabled);
}

void updatePeriods(double today, TMapConfig& config, PeriodControls& controls, RoutesForPeriods& routes, bool& changed)
{
    const int32_t i = controls.ComboIndex(kKeyDateDepIndex);
    const int32_t count = controls.ComboCount(kKeyDateDepIndex);
    if (i == count - 1) {
        changed |= showStored(kKeyDateDepStart, config.GetDouble(kKeyDateDepStart), controls);
        changed |= showStored(kKeyDateDepStop, config.GetDouble(kKeyDateDepStop), controls);
    } else {
        double start = today, stop = today;
        if (i == count - 2) {
            double first = 0, last = 0;
            if (routes.RoutesTimeSpan(first, last)) {
                start = std::floor(first);
                stop = std::floor(last);
            }
        } else if (i >= 0 && i < int32_t(kDateDependentDaysAhead.size())) {
            stop = today + kDateDependentDaysAhead[size_t(i)];
        }
        const bool startMoved = setComputed(kKeyDateDepStart, start, config, controls);
        changed |= startMoved;
        const bool stopMoved = setComputed(kKeyDateDepStop, stop, config, controls);
        changed |= stopMoved;
        if (startMoved || stopMoved) routes.RequestMonitoredRouteCheck();
    }

    const int32_t j = controls.ComboIndex(kKeyUpdRevIndex);
    if (j != kUpdateReviewOff) {
        if (j == controls.ComboCount(kKeyUpdRevIndex) - 1) {
            for (int32_t key : {kKeyUpdRevStart, kKeyUpdRevStop}) {
                const double stored = config.GetDouble(key);
                changed |= showStored(key, stored == 0 ? 1.0 : stored, controls);
                enablePicker(key, true, controls);
            }
        } else {
            enablePicker(kKeyUpdRevStart, false, controls);
            enablePicker(kKeyUpdRevStop, false, controls);
            const int32_t back = j >= 1 && j < int32_t(kUpdateReviewDaysBack.size()) ? kUpdateReviewDaysBack[size_t(j)] : 0;
            changed |= setComputed(kKeyUpdRevStart, today - back, config, controls);
            changed |= setComputed(kKeyUpdRevStop, today, config, controls);
        }
    }
}

}  // namespace

double TodayDate()
{
    // The calendar day of the PC's local clock: the periods move on at local midnight.
    return std::floor(core::PcClockNow());
}

bool UpdateDateDependentControls(double today, TMapConfig& config, PeriodControls& controls, RoutesForPeriods& routes)
{
    // A failure halfway ends the update but still reports what already changed, so that the
    // caller applies the dates written so far.
    bool changed = false;
    try {
        updatePeriods(today, config, controls, routes, changed);
    } catch (const std::exception& e) {
        korvan::win::LogError("TForm1::UpdateDateDependentControls", e.what());
    }
    return changed;
}

}  // namespace korvan::chartmanager
