/*
 * Rounds day counts to the nearest whole second by taking them apart into calendar fields and
 * putting them together again. Both conversions share this one routine, so they give equal
 * results. RoutePointVariantTime turns its exception into NaN, and the log function counts with
 * that same call, so its number matches the points that are asked without a time.
 */
#include "weather/VariantTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/win/Com.h"
#include "platform/win/Trace.h"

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
    // 23:59:59.600 becomes 00:00:00 of the next day. The extra 1e-9 day, about 0.09 ms, guards
    // against a sum that lands just under the second and would lose it when the milliseconds are
    // cleared.
    if (up) {
        // one second later, across minute, day and year ends
        const std::optional<win::DateTimeParts> later = win::DecodeOleDate(*encoded + 1.0 / 86400.0 + 1e-9);
        // The added second can itself pass the end of the calendar, so the result is tested again.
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

double RoutePointVariantTime(double dateTime)
{
    try {
        return DateTimeToVariantTime(dateTime);
    } catch (const std::range_error&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

void LogPointsWithoutTime(std::string_view operation, const std::vector<core::TWRoutePoint>& points)
{
    const auto left = std::count_if(points.begin(), points.end(), [](const core::TWRoutePoint& p) {
        return std::isnan(RoutePointVariantTime(p.Time));
    });
    if (left > 0)
        win::LogError(operation, std::to_string(left) + " of " + std::to_string(points.size()) +
                                     " route points have no calendar time and are left without weather");
}

}  // namespace korvan::weather
