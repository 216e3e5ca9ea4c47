#pragma once
// Date values between the program and the chart engine. The program's date-time and an OLE
// automation date both count days since 30 December 1899 with the time of day as the fraction;
// the chart engine's date attributes carry five flags in the milliseconds of such a date
// (32 periodic date, 16 month ignored, 8 day ignored, 4 and 2 always set by the editor). None of
// these functions throws: a value the calendar cannot express passes through unchanged, and NaN
// or an infinity, which has no calendar fields, gives 0.

#include <cstdint>

namespace korvan::chartsupport {

// Flag milliseconds of a date attribute.
enum AttributeDateFlag : int32_t {
    kDatePeriodic = 32,
    kDateIgnoreMonth = 16,
    kDateIgnoreDay = 8,
    kDateFlag4 = 4,
    kDateFlag2 = 2,
};

// The same instant without its milliseconds.
double DateTimeToVariantDate(double dateTime);

// The calendar day and time of `date` (milliseconds cleared) plus the flags as milliseconds;
// each flag argument set when non-zero, in the order 32, 16, 8, 4, 2.
double MakeAttributeDate(double date, uint8_t periodic, uint8_t ignoreMonth, uint8_t ignoreDay, uint8_t flag4,
                         uint8_t flag2);

// The calendar day of the OLE date at midnight.
double VariantDateToDate(double oleDate);

// The calendar day of a date attribute, and its month-ignored and day-ignored flags (left as they
// were for NaN or an infinity).
double SplitVariantDateTime(double oleDate, uint8_t& monthIgnored, uint8_t& dayIgnored);

}  // namespace korvan::chartsupport
