#pragma once
// A date-time (days since 1899-12-30) as the locale's short date; empty when it is no date.

#include <QString>

namespace korvan::weather {

QString ShortDate(double dateTime);

}  // namespace korvan::weather
