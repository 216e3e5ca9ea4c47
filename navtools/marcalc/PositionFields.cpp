#include "navtools/marcalc/PositionFields.h"

#include <cmath>

#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/Datum.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools::marcalc {

const QString kLatitudeMask = QString::fromUtf8(" 99\u00B099.999' >A");
const QString kLongitudeMask = QString::fromUtf8("999\u00B099.999' >A");

namespace {

constexpr int kLatDegreesAt = 1, kLatDegreesLength = 2;
constexpr int kLonDegreesAt = 0, kLonDegreesLength = 3;
constexpr int kMinutesAt = 4, kMinutesLength = 6;
constexpr int kHemisphereAt = 12;

// The program's position text has a blank after the degree sign that the layout has not.
QString FitToLayout(const std::string& formatted)
{
    QString text = QString::fromStdString(formatted);
    const qsizetype degree = text.indexOf(QChar(0x00B0));
    if (degree >= 0 && degree + 1 < text.size() && text[degree + 1] == QChar(' ')) text.remove(degree + 1, 1);
    return text;
}

// Engine units do not hold a thousandth of a minute exactly: a position typed as 15.000' comes
// back a hair below it, which truncation would show as 14.999'. The nearest unit is taken.
int32_t DisplayUnits(double deg) { return int32_t(std::lround(deg * core::kLatLonUnitsPerDegree)); }

// The number in a part of the field: only its digits and point count, anything else (blanks, a
// sign typed into a digit place) is passed over; nothing readable is 0.
double FieldNumber(const QString& field, int at, int length)
{
    QString digits;
    for (const QChar c : field.mid(at, length))
        if (c.isDigit() || c == QChar('.')) digits += c;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}

double ReadField(const QString& field, int degreesAt, int degreesLength, QChar negative)
{
    const double deg = FieldNumber(field, degreesAt, degreesLength) + FieldNumber(field, kMinutesAt, kMinutesLength) / 60.0;
    const bool isNegative = field.size() > kHemisphereAt && field[kHemisphereAt].toUpper() == negative;
    return isNegative ? -deg : deg;
}

}  // namespace

std::string LatitudeText(const ce::GeoPoint& at) { return core::FormatLatLon(DisplayUnits(ce::geo::nrm2deg(at.lat)), false); }

std::string LongitudeText(const ce::GeoPoint& at) { return core::FormatLatLon(DisplayUnits(ce::geo::nrm2deg(at.lon)), true); }

QString LatitudeFieldText(const ce::GeoPoint& at) { return FitToLayout(LatitudeText(at)); }

QString LongitudeFieldText(const ce::GeoPoint& at) { return FitToLayout(LongitudeText(at)); }

double ReadLatitudeDeg(const QString& field) { return ReadField(field, kLatDegreesAt, kLatDegreesLength, QChar('S')); }

double ReadLongitudeDeg(const QString& field) { return ReadField(field, kLonDegreesAt, kLonDegreesLength, QChar('W')); }

ce::GeoPoint ReadPosition(const QString& latitudeField, const QString& longitudeField)
{
    // A latitude typed beyond a pole (the layout takes up to 99 degrees) stops at the pole.
    return ce::geo::toGeoPoint(ReadLongitudeDeg(longitudeField), ReadLatitudeDeg(latitudeField));
}

ce::GeoPoint ShiftDatum(const ce::GeoPoint& source, int datum, DatumDirection direction)
{
    const double latRad = ce::geo::nrm2rad(source.lat);
    const double lonRad = ce::geo::nrm2rad(source.lon);
    double dLatSec = 0, dLonSec = 0;
    const int failed = datum == ce::geo::kDatumWGS72 ? ce::geo::CalcCorrections_WGS72_WGS84(latRad, lonRad, dLatSec, dLonSec)
                                                     : ce::geo::CalcCorrections(datum, latRad, lonRad, dLatSec, dLonSec);
    if (failed != 0) return source;
    const double sign = direction == DatumDirection::ToWgs84 ? 1.0 : -1.0;
    const double lat = latRad + sign * ce::geo::deg2rad(dLatSec / 3600.0);
    const double lon = lonRad + sign * ce::geo::deg2rad(dLonSec / 3600.0);
    return {ce::geo::rad2nrm(lon), ce::geo::latRad2nrm(lat)};
}

}  // namespace korvan::navtools::marcalc
