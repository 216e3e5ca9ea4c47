#pragma once
// The date and time a tide calculator answers for, and the chart object it answers about.

#include <cstdint>
#include <memory>

#include "platform/win/Com.h"

namespace ce {
class ChartObject;
}

namespace ce::tide {

using korvan::win::HRESULT;

// Object classes of the engine's tide data.
inline constexpr int32_t kClassTidalStreamPanel = 53360;
inline constexpr int32_t kClassTidalStreamHarmonic = 53361;
inline constexpr int32_t kClassTidePort = 53362;
inline constexpr int32_t kClassTidalStreamTable = 53363;

class TideTime {
public:
    // E_INVALIDARG for a date that does not exist or an hour outside 0..24.
    HRESULT setDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay);
    bool isSet() const { return set_; }
    int32_t year() const { return year_; }
    int32_t month() const { return month_; }
    int32_t day() const { return day_; }
    double hourOfDay() const { return hour_; }

private:
    bool set_ = false;
    int32_t year_ = 0, month_ = 0, day_ = 0;
    double hour_ = 0;
};

// E_POINTER for no object, E_INVALIDARG for an object of another class than those given.
HRESULT checkTideObject(const std::shared_ptr<ChartObject>& object, std::initializer_list<int32_t> classes);

}  // namespace ce::tide
