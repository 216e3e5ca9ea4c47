/*
 * Formats a date-time in the default locale's short form, dropping the time of day; a value that
 * cannot be decoded gives an empty string.
 */
#include "weather/window/ShortDate.h"

#include <QDate>
#include <QLocale>

#include <optional>

#include "platform/win/Com.h"

namespace korvan::weather {

QString ShortDate(double dateTime)
{
    const std::optional<win::DateTimeParts> p = win::DecodeOleDate(dateTime);
    if (!p) return {};
    return QLocale().toString(QDate(p->year, p->month, p->day), QLocale::ShortFormat);
}

}  // namespace korvan::weather
