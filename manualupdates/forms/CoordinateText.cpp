#include "manualupdates/forms/CoordinateText.h"

#include <cmath>
#include <cstdlib>

#include "outside/chartengine/geo/Units.h"

namespace korvan::manualupdates {

namespace {

constexpr int kTextLength = 14;
// A typed value gets this much more than it shows, so that the truncation of the formatting
// gives back the same text.
constexpr double kTypedExtraDeg = 0.000008;

QString Format(int32_t units, char positive, char negative)
{
    const int64_t count = static_cast<int64_t>(ce::geo::nrm2deg(units) * 600000.0);  // 1/10000 minute, truncated
    const char hemisphere = count < 0 ? negative : positive;
    const int64_t m = std::llabs(count);
    const int degrees = static_cast<int>(m / 600000);
    const int minutes = static_cast<int>((m % 600000) / 10000);
    const int thousandths = static_cast<int>((m % 600000) % 10000 / 10);
    return QString::asprintf("%3d", degrees) + QChar(0xB0) + QString::asprintf(" %02d.%03d' %c", minutes, thousandths, hemisphere);
}

// An unsigned number from the characters [from, to] (1-based): leading blanks skipped, up to
// the first character that is not a digit; 0 without a digit.
int ReadNumber(const QString& text, int from, int to)
{
    int at = from - 1;
    while (at < to && text[at] == QLatin1Char(' ')) ++at;
    int value = 0;
    for (; at < to && text[at].isDigit() && text[at].unicode() < 128; ++at) value = value * 10 + (text[at].unicode() - '0');
    return value;
}

int32_t Parse(const QString& text, int maxDegrees, int degreesFrom, char positive, char negative)
{
    if (text.size() < kTextLength) return 0;
    if (text[2] == QLatin1Char(' ') || text[6] == QLatin1Char(' ')) return 0;
    const QChar letter = text[13];
    if (letter != QLatin1Char(positive) && letter != QLatin1Char(negative)) return 0;
    const int degrees = ReadNumber(text, degreesFrom, 3);
    const int minutes = ReadNumber(text, 6, 7);
    const int thousandths = ReadNumber(text, 9, 11);
    if (degrees > maxDegrees || minutes > 59) return 0;
    if (degrees == maxDegrees && (minutes != 0 || thousandths != 0)) return 0;
    const bool atLimit = degrees == maxDegrees;
    const double value = degrees + (minutes + thousandths / 1000.0) / 60.0;
    double deg = 0;
    if (maxDegrees == 180 && atLimit) deg = -180.0;  // 180° E and 180° W are one meridian
    else if (atLimit) deg = letter == QLatin1Char(positive) ? value : -value;
    else deg = letter == QLatin1Char(positive) ? value + kTypedExtraDeg : -value - kTypedExtraDeg;
    return ce::geo::deg2nrm(deg);
}

}  // namespace

QString FormatLatitude(int32_t latUnits) { return Format(latUnits, 'N', 'S'); }

QString FormatLongitude(int32_t lonUnits) { return Format(lonUnits, 'E', 'W'); }

int32_t ParseLatitude(const QString& text) { return Parse(text, 90, 2, 'N', 'S'); }

int32_t ParseLongitude(const QString& text) { return Parse(text, 180, 1, 'E', 'W'); }

}  // namespace korvan::manualupdates
