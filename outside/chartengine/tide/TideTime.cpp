/*
 * Holds the date and hour the tide calculators answer for, and checks the class of the objects
 * they are given.
 */
#include "outside/chartengine/tide/TideTime.h"

#include <algorithm>
#include <chrono>

#include "outside/chartengine/store/DataSet.h"

namespace ce::tide {

using namespace korvan::win;

HRESULT TideTime::setDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay)
{
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                          std::chrono::day(unsigned(day))};
    // Written as a negated range so that a NaN hour, which fails both comparisons, is refused.
    // Nothing is stored before this test, so a refused call keeps the earlier date.
    if (month < 1 || day < 1 || !ymd.ok() || !(hourOfDay >= 0 && hourOfDay <= 24)) return E_INVALIDARG;
    year_ = year;
    month_ = month;
    day_ = day;
    hour_ = hourOfDay;
    set_ = true;
    return S_OK;
}

HRESULT checkTideObject(const std::shared_ptr<ChartObject>& object, std::initializer_list<int32_t> classes)
{
    if (!object) return E_POINTER;
    return std::find(classes.begin(), classes.end(), object->classCode()) != classes.end() ? S_OK : E_INVALIDARG;
}

}  // namespace ce::tide
