#include "outside/charttoolkit/SdkTime.h"

#include <chrono>

namespace sdk {

namespace {
constexpr SDKTime kLastTime = 253402300799999;  // 9999-12-31 23:59:59.999
}

SDKResult SDKTimeToSDKTimeStruct(SDKTime time, SDKTimeStruct* out)
{
    using namespace std::chrono;
    if (!out) return SDK_E_POINTER;
    if (time < 0 || time > kLastTime) return SDK_E_ARGUMENT;
    const sys_time<milliseconds> at{milliseconds(time)};
    const auto days = floor<std::chrono::days>(at);
    const year_month_day date{days};
    const hh_mm_ss clock{at - days};
    *out = SDKTimeStruct{};
    out->year = static_cast<uint16_t>(int(date.year()));
    out->month = static_cast<uint8_t>(unsigned(date.month()));
    out->day = static_cast<uint8_t>(unsigned(date.day()));
    out->dayOfWeek = static_cast<uint8_t>(weekday(days).c_encoding());
    out->hour = static_cast<uint8_t>(clock.hours().count());
    out->minute = static_cast<uint8_t>(clock.minutes().count());
    out->second = static_cast<uint8_t>(clock.seconds().count());
    out->millisecond = static_cast<uint16_t>(clock.subseconds().count());
    return SDK_OK;
}

SDKTime SDKTimeNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace sdk
