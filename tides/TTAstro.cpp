#include "tides/TTAstro.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

#include "outside/chartengine/tide/AstroCalculator.h"
#include "platform/win/Com.h"

namespace korvan::tides {

using namespace korvan::win;
namespace astro = ce::tide;

namespace {

// Each limit with the state above it and the state below it.
struct Limit {
    int32_t code;
    int32_t above;
    int32_t below;
};
constexpr Limit kLimits[] = {
    {astro::kUpperLimb, kDaylight, kCivilTwilight},
    {astro::kCivilTwilight, kCivilTwilight, kNauticalTwilight},
    {astro::kNauticalTwilight, kNauticalTwilight, kNight},
};

constexpr double kFarDays = 1.1;

// The date of a record's rise or set with its hours; `fallback` when the date is not given,
// and an error for a date that is not given when `fallback` is none.
double EventTime(uint16_t year, uint16_t month, uint16_t day, double hours, std::optional<double> fallback)
{
    if ((year == 0 || month == 0 || day == 0) && fallback) return *fallback;
    const std::optional<double> date = EncodeOleDate({year, month, day});
    if (!date) throw std::invalid_argument("rise or set date out of range");
    return *date + hours / 24.0;
}

}  // namespace

TTAstro::TTAstro() = default;
TTAstro::~TTAstro() = default;

bool TTAstro::Init()
{
    try {
        Calculator.reset(new (std::nothrow) astro::AstroCalculator);
        if (!Calculator) {
            LastError = "TTAstro::Init failed to initialize astro calculation interface";
            return false;
        }
        if (FAILED(Calculator->SetInputTimeZone(astro::kGmtTimeZone))) {
            LastError = "TTAstro::Init failed to configure astro calculation input time zone";
            return false;
        }
        if (FAILED(Calculator->SetOutputTimeZone(astro::kGmtTimeZone))) {
            LastError = "TTAstro::Init failed to configure astro calculation input time zone";
            return false;
        }
        Initialised = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TTAstro::SetPosition(double latitude, double longitude)
{
    try {
        if (!Initialised) {
            LastError = "TTAstro::SetPosition failed, astro calculation not initialized";
            return false;
        }
        Latitude = latitude;
        Longitude = longitude;
        if (FAILED(Calculator->SetPosition(latitude, longitude))) {
            LastError = "TTAstro::SetPosition failed to configure astro calculation position";
            return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TTAstro::UpdateAstro(double start, double days, double /*stationTimeZone*/)
{
    try {
        if (!Initialised) {
            LastError = "TTAstro::UpdateAstro failed, astro calculation not initialized";
            return false;
        }
        Events.clear();
        Start = start;
        FirstDay = std::floor(start) - 0.5;
        Days = days;
        int32_t previous = kDaylight;
        TTAstroEvent latest{std::floor(FirstDay) - Start, kDaylight};
        // An event at the same time as the latest one takes its place too, so that the state of
        // a day whose events all stand at its midnight (a polar day or night) is the one added
        // last, and the next day starts from it.
        auto add = [&](double time, int32_t kind, bool mayBeLatest) {
            Events.push_back({time, kind});
            if (mayBeLatest && time >= latest.Time) latest = Events.back();
        };
        for (double d = FirstDay; FirstDay + Days + 2.0 > d; d += 1.0) {
            const std::optional<DateTimeParts> date = DecodeOleDate(std::floor(d));
            if (!date || FAILED(Calculator->SetDateTime(date->year, date->month, date->day, (d - std::floor(d)) * 24.0, 0, 0))) {
                LastError = "TTAstro::UpdateAstro failed to configure astro calculation time";
                break;
            }
            const double midnight = std::floor(d) - Start;
            int allBelow = 0, allAbove = 0;
            bool failed = false;
            for (const Limit& limit : kLimits) {
                astro::RiseSetRecord record;
                if (FAILED(Calculator->CalculateRiseSet(0, limit.code, &record))) {
                    LastError = "TTAstro::UpdateAstro failed to calculate sun upper limb rise and set";
                    failed = true;
                    break;
                }
                if (record.status == astro::kRiseSetBelowAllDay) {
                    ++allBelow;
                    if (previous == limit.above) add(midnight, limit.below, false);
                } else if (record.status == astro::kRiseSetAboveAllDay) {
                    ++allAbove;
                    if (previous == limit.below) add(midnight, limit.above, false);
                } else {
                    // A rise or set more than 1.1 days from the day's noon stands for the state
                    // below (or above) the limit from the day's midnight.
                    const auto rise = [&](std::optional<double> fallback) {
                        return EventTime(record.riseYear, record.riseMonth, record.riseDay, record.riseHours, fallback);
                    };
                    const auto set = [&](std::optional<double> fallback) {
                        return EventTime(record.setYear, record.setMonth, record.setDay, record.setHours, fallback);
                    };
                    if (std::fabs(rise(d) - d) >= kFarDays) add(midnight, limit.below, true);
                    else add(rise(std::nullopt) - Start, limit.above, true);
                    if (std::fabs(set(d) - d) >= kFarDays) add(midnight, limit.above, true);
                    else add(set(std::nullopt) - Start, limit.below, true);
                }
            }
            if (failed) break;
            if (allBelow == 3) add(midnight, kNight, true);
            if (allAbove == 3) add(midnight, kDaylight, true);
            previous = latest.Kind;
        }
        // Events at one time keep the order in which they were added: the last is the state that holds.
        std::stable_sort(Events.begin(), Events.end());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TTAstro::Clear()
{
    Latitude = Longitude = FirstDay = Days = 0.0;
    Events.clear();
}

}  // namespace korvan::tides
