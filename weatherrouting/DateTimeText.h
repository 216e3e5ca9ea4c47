#pragma once
// Date-times (days since 30 December 1899) as the routing window's tables show them.

#include <string>

namespace korvan::weatherrouting {

// "Tuesday, 5 March 2024 07:08": the long date and the short time.
std::string LongDateShortTime(double dateTime);
// "5/Mar 07:08": the day, the short month name and the short time.
std::string DayMonthShortTime(double dateTime);
// "5/3/24 07:08": the short date and the short time.
std::string ShortDateShortTime(double dateTime);

}  // namespace korvan::weatherrouting
