/*
 * Turns a day count into text by way of a UTC QDateTime and the C locale, so the result depends on
 * neither the machine's time zone nor its language; NaN and infinity give an empty string.
 */
#include "weatherrouting/DateTimeText.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace korvan::weatherrouting {

namespace {

// Whole seconds, as the tables show them.
QDateTime ToQDateTime(double dateTime)
{
    const double days = std::floor(dateTime);
    // Added as seconds and not set as a QTime, so that a fraction rounding up to 86400 carries
    // into the next day.
    const qint64 seconds = std::llround((dateTime - days) * 86400.0);
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0), QTimeZone::utc())
        .addSecs(seconds);
}

}  // namespace

std::string LongDateShortTime(double dateTime)
{
    if (!std::isfinite(dateTime)) return {};
    return QLocale::c().toString(ToQDateTime(dateTime), "dddd, d MMMM yyyy hh:mm").toStdString();
}

std::string DayMonthShortTime(double dateTime)
{
    if (!std::isfinite(dateTime)) return {};
    return QLocale::c().toString(ToQDateTime(dateTime), "d/MMM hh:mm").toStdString();
}

std::string ShortDateShortTime(double dateTime)
{
    if (!std::isfinite(dateTime)) return {};
    const QDateTime at = ToQDateTime(dateTime);
    return QLocale::c().toString(at, "d/M/yy hh:mm").toStdString();
}

}  // namespace korvan::weatherrouting
