#pragma once
// The chart engine's astro calculator: rise and set of the sun through an altitude limit, for
// a position and the solar day nearest a given date and time. The sun's place comes from the
// NOAA solar position equations (declination and equation of time, good to about a minute of
// time below the polar circles); rise and set are found from the hour angle at the limit, each
// refined twice with the sun's place at that moment. There is no search: a day on which the
// sun never reaches the limit, or never drops to it, is reported as such.
//
// Only GMT is offered as the time base of input and output (time zone setting 1).

#include <cstddef>
#include <cstdint>

#include "outside/chartengine/tide/TideTime.h"

namespace ce::tide {

// Altitude limits of the sun's centre.
enum AstroLimit : int32_t {
    kNauticalTwilight = 1,  // -12 degrees
    kCivilTwilight = 2,     // -6 degrees
    kUpperLimb = 3,         // -0.833 degrees: the upper limb on the horizon, refraction included
};

enum RiseSetStatus : int32_t {
    kRiseSetBelowAllDay = -1,  // the sun does not reach the limit: no rise, no set
    kRiseSetNormal = 0,
    kRiseSetAboveAllDay = 1,   // the sun stays above the limit all day
};

#pragma pack(push, 1)
// The answer, 52 bytes; rise and set are UTC calendar dates and hours of the day, zero when
// the status is not normal.
struct RiseSetRecord {
    uint16_t riseYear, riseMonth, riseDay, reserved1;
    double riseHours;
    uint16_t setYear, setMonth, setDay, reserved2;
    double setHours;
    uint8_t reserved3[16];
    int32_t status;
};
#pragma pack(pop)
static_assert(sizeof(RiseSetRecord) == 52);
static_assert(offsetof(RiseSetRecord, riseHours) == 8);
static_assert(offsetof(RiseSetRecord, setYear) == 16);
static_assert(offsetof(RiseSetRecord, setHours) == 24);
static_assert(offsetof(RiseSetRecord, status) == 48);

inline constexpr int32_t kGmtTimeZone = 1;

class AstroCalculator {
public:
    // E_INVALIDARG for a date that does not exist or an hour outside 0..24; the two words are 0.
    HRESULT SetDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay, int32_t, int32_t);
    // Degrees, north and east positive; E_INVALIDARG outside -90..90 or not finite.
    HRESULT SetPosition(double latitudeDeg, double longitudeDeg);
    // E_INVALIDARG for anything but GMT (1).
    HRESULT SetInputTimeZone(int32_t zone);
    HRESULT SetOutputTimeZone(int32_t zone);
    // Fills `record` for the date, time and position set (E_UNEXPECTED before); E_INVALIDARG for
    // an unknown limit, E_POINTER without a record. The leading argument is 0.
    HRESULT CalculateRiseSet(int32_t, int32_t limit, RiseSetRecord* record) const;

private:
    TideTime time_;
    bool positionSet_ = false;
    double latitudeDeg_ = 0.0, longitudeDeg_ = 0.0;
};

}  // namespace ce::tide
