/*
 * Writes a cyclone's description into a weather record, one line per item present, and counts the
 * lines. CursorInfoLines later splits FullText at the line breaks, so an item must not spread over
 * two lines.
 */
#include "weather/CycloneText.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include "weather/NumberText.h"
#include "weather/VariantTime.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

namespace {

std::string categoryText(int32_t category)
{
    switch (category) {
    case 2: return "Tropical Storm ";
    case 3: return "Hurricane ";
    case 4: return "Typhoon ";
    case 5: return "Tropical Cyclone ";
    // Also taken by unknown category codes; a missing category never gets here and leaves the name
    // without a prefix.
    default: return "Tropical Depression ";
    }
}

std::string pointPrefix(const std::optional<int32_t>& kind)
{
    if (!kind) return {};
    switch (*kind) {
    case 2: return "Forecasted ";
    case 4: return "Interpolated ";
    default: return "Observed ";
    }
}

// The system's long time format without its time zone (the component's times carry none).
QString timeFormatWithoutZone()
{
    QString out;
    bool quoted = false;
    for (const QChar c : QLocale::system().timeFormat(QLocale::LongFormat)) {
        // A t between single quotes is literal text and stays. "HH:mm:ss t" becomes "HH:mm:ss",
        // the leftover blank being trimmed by simplified().
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        out += c;
    }
    return out.simplified();
}

std::string speedText(const char* label, double metresPerSecond, int32_t units)
{
    if (units == kUnitMetresPerSecond) return std::string(label) + Fixed(metresPerSecond, 1, 3) + " m/s";
    if (units == kUnitMilesPerHour) return std::string(label) + Fixed(metresPerSecond * 2.23694, 1, 3) + " mph";
    // The factors equal kMphPerMps and kKnotsPerMps of the alarm conversion, so both show the same
    // speed alike: 40 m/s are 77.7 kn.
    return std::string(label) + Fixed(metresPerSecond * 1.94254, 1, 3) + " kn";
}

}  // namespace

void DescribeCyclone(const CycloneItems& c, int32_t units, TWValue& r)
{
    std::string text;
    int lines = 0;
    const auto line = [&](const std::string& s, bool end = true) {
        text += s + (end ? "\n" : "");
        ++lines;
    };
    // Written even when the name is empty, so the count is at least 1.
    line((c.category ? categoryText(*c.category) : std::string()) + c.name);
    if (c.time) {
        const double t = VariantTimeToDateTime(*c.time);
        const std::optional<win::DateTimeParts> p = win::DecodeOleDate(t);
        const QLocale locale = QLocale::system();
        // A time that cannot be decoded still gives both lines, with nothing after the labels.
        const QString date = p ? locale.toString(QDate(p->year, p->month, p->day), QLocale::ShortFormat) : QString();
        const QString time = p ? QTime(p->hour, p->minute, p->second).toString(timeFormatWithoutZone()) : QString();
        const std::string prefix = pointPrefix(c.pointKind);
        line(prefix + "Date: " + date.toStdString());
        line(prefix + "Time: " + time.toStdString());
    }
    if (!c.wmoHeader.empty()) line("WMO Header: " + c.wmoHeader);
    if (c.course) line("Course: " + Fixed(*c.course, 0, 3) + "\u00B0");
    if (c.speed) line(speedText("Speed: ", *c.speed, units));
    if (c.maxWind) line(speedText("Max Wind Speed: ", *c.maxWind, units));
    // The last possible line has no line break but is counted: name, date, time and gust make 4.
    if (c.maxGust) line(speedText("Max Gust Speed: ", *c.maxGust, units), false);
    r.FullText = text;
    r.Value = lines;
}

}  // namespace korvan::weather
