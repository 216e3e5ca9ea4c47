#pragma once
// The position fields of the maritime calculations window: the 13-character layouts of the
// latitude and longitude edits, their reading into chart engine positions, and the datum shift
// between a chosen geodetic datum and WGS 84 on which every calculation runs.
//
// Latitude layout  " dd°mm.mmm' N" (a blank, two degree digits, the degree sign, two minute
// digits, a point, three decimals of the minute, "'", a blank, N or S).
// Longitude layout "ddd°mm.mmm' E" (three degree digits, then as the latitude, E or W).

#include <QString>

#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools::marcalc {

inline constexpr int kPositionFieldLength = 13;
// The edits' input masks (the letter is upper-cased as typed).
extern const QString kLatitudeMask;
extern const QString kLongitudeMask;

// The program's position texts of an engine position (the position in 1/600000 degree, to the
// nearest): " 59° 00.000' S", "010° 30.000' E".
std::string LatitudeText(const ce::GeoPoint& at);
std::string LongitudeText(const ce::GeoPoint& at);

// The field text of an engine position's latitude or longitude: its position text fitted to the
// layout.
QString LatitudeFieldText(const ce::GeoPoint& at);
QString LongitudeFieldText(const ce::GeoPoint& at);

// Reads the fields: degrees + minutes / 60, negative only for S or W in character 13; digits
// that cannot be read count as 0, anything typed outside the layout's places is ignored.
double ReadLatitudeDeg(const QString& field);
double ReadLongitudeDeg(const QString& field);
ce::GeoPoint ReadPosition(const QString& latitudeField, const QString& longitudeField);

// The datum shift of a position between datum `datum` (1..131; 1 is WGS 72) and WGS 84, with
// the corrections computed at `source`. A datum the geodesy library does not know leaves the
// position as it is.
enum class DatumDirection { ToWgs84, FromWgs84 };
ce::GeoPoint ShiftDatum(const ce::GeoPoint& source, int datum, DatumDirection direction);

}  // namespace korvan::navtools::marcalc
