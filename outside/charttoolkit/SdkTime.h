#pragma once
// The toolkit's times: milliseconds since 1 January 1970 00:00 UTC in a 64-bit integer, and the
// time record they convert into.

#include <cstddef>
#include <cstdint>

#include "outside/charttoolkit/SdkResult.h"

namespace sdk {

using SDKTime = int64_t;

// Bytes 0-1 year, 2 month (1-12), 3 day of the week (0 Sunday), 4 unused, 5 day of the month,
// 6 unused, 7 hour, 8 minute, 9 second, 10-11 millisecond.
struct SDKTimeStruct {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t dayOfWeek = 0;
    uint8_t unused4 = 0;
    uint8_t day = 0;
    uint8_t unused6 = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint16_t millisecond = 0;
};
static_assert(sizeof(SDKTimeStruct) == 12 && offsetof(SDKTimeStruct, day) == 5 && offsetof(SDKTimeStruct, hour) == 7 &&
              offsetof(SDKTimeStruct, millisecond) == 10);

// SDK_E_POINTER for a null record; SDK_E_ARGUMENT for a time before 1970 or after 9999.
SDKResult SDKTimeToSDKTimeStruct(SDKTime time, SDKTimeStruct* out);
// The current time.
SDKTime SDKTimeNow();

}  // namespace sdk
