/*
 * Converts speeds, courses and headings to the 16-bit values of a stored record, and target
 * heading codes back to AIS fields. One code carries both report class and heading, so encoder and
 * decoder must keep the same number ranges. The round trip drops tenths of a degree and turns
 * classes without a code of their own into class 1.
 */
#include "replay/ReplayRecord.h"

#include <cmath>

namespace korvan::replay {

namespace {

constexpr double kTargetNotAvailable = 1023.0;
constexpr uint16_t kHeadingNotAvailableTenths = 3600;
constexpr uint8_t kClassB = 2;
constexpr uint8_t kClass21 = 21;
constexpr uint8_t kSarAircraft = 22;
constexpr uint8_t kBaseStation = 23;
constexpr uint8_t kStatusClassB = 9;
constexpr uint8_t kStatusSarAircraft = 109;
constexpr uint8_t kClassA = 1;

}  // namespace

uint16_t StoredTenths(double value)
{
    const double tenths = std::trunc(value * 10.0);
    if (!(tenths > 0.0)) return 0;  // also NaN
    // Capped before the cast, since converting an out-of-range double to uint16_t is undefined.
    return tenths >= 65535.0 ? uint16_t{65535} : static_cast<uint16_t>(tenths);
}

uint16_t StoredTargetTenths(double value)
{
    return value >= kTargetNotAvailable ? uint16_t{0} : StoredTenths(value);
}

uint16_t TargetHeadingCode(uint8_t reportClass, uint16_t headingTenths)
{
    const bool known = headingTenths < kHeadingNotAvailableTenths;
    switch (reportClass) {
    case kSarAircraft: return kHeadingCodeSarAircraft;
    case kClass21: return kHeadingCodeClass21;
    case kBaseStation: return kHeadingCodeBaseStation;
    // Class B at 1234 tenths becomes 1000 + 123 = 1123, which AisHeadingOfCode turns back into
    // 1230.
    case kClassB: return known ? uint16_t(kHeadingCodeClassB + headingTenths / 10) : kHeadingCodeClassBUnknown;
    // A known heading gives at most 359, clear of the special codes 508 to 511.
    default: return known ? uint16_t(headingTenths / 10) : kHeadingCodeUnknown;
    }
}

ReplayedAisHeading AisHeadingOfCode(uint16_t code)
{
    if (code <= 359) return {0, kClassA, uint16_t(code * 10)};
    if (code >= kHeadingCodeClassB && code < kHeadingCodeClassBUnknown)
        return {kStatusClassB, kClassB, uint16_t(code * 10 - 10000)};
    switch (code) {
    case kHeadingCodeClassBUnknown: return {kStatusClassB, kClassB, kAisHeadingNotAvailable};
    case kHeadingCodeSarAircraft: return {kStatusSarAircraft, kSarAircraft, kAisHeadingNotAvailable};
    case kHeadingCodeClass21: return {0, kClass21, kAisHeadingNotAvailable};
    case kHeadingCodeBaseStation: return {0, kBaseStation, kAisHeadingNotAvailable};
    default: return {0, kClassA, kAisHeadingNotAvailable};
    }
}

}  // namespace korvan::replay
