// The chart date of a view: the date-times the engine shows date-dependent objects for.
#include "chartview/MapView.h"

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

}  // namespace

void MapView::SetDisplayDate(double first, double second)
{
    displayDate1_ = ToTheMillisecond(first);
    displayDate2_ = ToTheMillisecond(second);
    SetProperty(kPropertyDisplayDate1, Variant(displayDate1_));
    SetProperty(kPropertyDisplayDate2, Variant(displayDate2_));
    BeginUpdate();
    EndUpdate();
}

}  // namespace korvan::chartview
