#pragma once
// Between OLE automation dates (the weather component's times) and the program's date-times
// (the same day count): whole seconds only, as the system's conversions keep them. A value the
// calendar cannot hold (before year 100, after 9999, not a number) throws std::range_error,
// which the weather operations answer with E_UNEXPECTED.

namespace korvan::weather {

double VariantTimeToDateTime(double oleDate);
double DateTimeToVariantTime(double dateTime);

}  // namespace korvan::weather
