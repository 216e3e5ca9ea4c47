#include "weather/VariantTime.h"

#include <stdexcept>

#include "platform/win/Com.h"

namespace korvan::weather {

namespace {

double wholeSeconds(double days)
{
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(days);
    if (!parts) throw std::range_error("a time outside the calendar");
    win::DateTimeParts p = *parts;
    const bool up = p.millisecond >= 500;
    p.millisecond = 0;
    std::optional<double> encoded = win::EncodeOleDate(p);
    if (!encoded) throw std::range_error("a time outside the calendar");
    if (up) {
        // one second later, across minute, day and year ends
        const std::optional<win::DateTimeParts> later = win::DecodeOleDate(*encoded + 1.0 / 86400.0 + 1e-9);
        if (!later) throw std::range_error("a time outside the calendar");
        win::DateTimeParts q = *later;
        q.millisecond = 0;
        encoded = win::EncodeOleDate(q);
        if (!encoded) throw std::range_error("a time outside the calendar");
    }
    return *encoded;
}

}  // namespace

double VariantTimeToDateTime(double oleDate) { return wholeSeconds(oleDate); }
double DateTimeToVariantTime(double dateTime) { return wholeSeconds(dateTime); }

}  // namespace korvan::weather
