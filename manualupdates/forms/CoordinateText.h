#pragma once
// The coordinate texts of the Metrics page: latitude "%3d° %02d.%03d' N" (or S), longitude
// "%3d° %02d.%03d' E" (or W), 14 characters each (the degree sign one character), and their
// reading back. A typed text is read by position: degrees in characters 1-3, minutes in 6-7,
// thousandths of a minute in 9-11, the hemisphere letter in 14.

#include <cstdint>

#include <QString>

namespace korvan::manualupdates {

// GeoPoint units of a vertex not given (both coordinates 0) and of one typed as 0° 00.000'
// (both 95: the 0.000008 degrees a typed value gets so that it shows again unchanged).
inline constexpr int32_t kNoCoordinate = 0;
inline constexpr int32_t kTypedZeroCoordinate = 95;

// The fourth decimal of the minute is dropped, not rounded.
QString FormatLatitude(int32_t latUnits);
QString FormatLongitude(int32_t lonUnits);
// The position of a typed text in GeoPoint units; 0 when the text is refused: shorter than 14
// characters, a blank where the units digit of the degrees (3) or of the minutes (7) stands,
// another hemisphere letter, degrees above 90 (180), minutes above 59, or beyond the limit.
int32_t ParseLatitude(const QString& text);
int32_t ParseLongitude(const QString& text);

}  // namespace korvan::manualupdates
