// The chart date of a view: the date-times the engine shows date-dependent objects for.
#include "chartview/MapView.h"

#include <cmath>

namespace korvan::chartview {

namespace {

// The view properties of the two display dates.
constexpr int32_t kPropertyDisplayDate1 = 13;
constexpr int32_t kPropertyDisplayDate2 = 63;

// The date-time to the millisecond, as the calendar gives it; kept as given outside the years
// the calendar covers.
double ToTheMillisecond(double oleDate)
{
    const std::optional<korvan::win::DateTimeParts> parts = korvan::win::DecodeOleDate(oleDate);
    if (!parts) return oleDate;
    return korvan::win::EncodeOleDate(*parts).value_or(oleDate);
}

// Chart objects are dated by the day: a date-time within the same day shows the same chart.
bool SameChartDay(double a, double b) { return std::floor(a) == std::floor(b); }

}  // namespace

void MapView::SetDisplayDate(double first, double second)
{
    const double date1 = ToTheMillisecond(first);
    const double date2 = ToTheMillisecond(second);
    const bool sameChart = displayDate1_ != 0 && SameChartDay(date1, displayDate1_) && SameChartDay(date2, displayDate2_);
    displayDate1_ = date1;
    displayDate2_ = date2;
    SetProperty(kPropertyDisplayDate1, Variant(displayDate1_));
    SetProperty(kPropertyDisplayDate2, Variant(displayDate2_));
    // The dates are set once a second: a redraw for each would abort every drawing that takes
    // longer, and a slow scene would never be shown.
    if (sameChart) return;
    BeginUpdate();
    EndUpdate();
}

}  // namespace korvan::chartview
