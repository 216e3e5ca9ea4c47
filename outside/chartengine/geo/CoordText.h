#pragma once
// Coordinate texts: degrees, minutes with two decimals and the hemisphere letter, e.g.
// "54°21.50'N" for a latitude and "012°07.25'E" for a longitude (UTF-8 degree sign).

#include <cstdint>
#include <string>

namespace ce::geo {

// The two hemisphere letters in one integer: the letter of negative values in the low byte,
// the letter of positive values (and zero) in the next byte.
constexpr int hemispherePair(char negative, char positive)
{
    return int(uint8_t(negative)) | (int(uint8_t(positive)) << 8);
}
inline constexpr int kLatHemispheres = hemispherePair('S', 'N');
inline constexpr int kLonHemispheres = hemispherePair('W', 'E');
inline constexpr uint32_t kLatRange = 0x40000000u;
inline constexpr uint32_t kLonRange = 0x80000000u;

// `value` in GeoPoint units; `range` is the coordinate's limit (kLatRange for a latitude, which
// writes two degree digits, kLonRange for a longitude, which writes three). The minutes are
// rounded to hundredths, carrying into the degrees.
std::string crd2str(int32_t value, int hemispheres, uint32_t range);

}  // namespace ce::geo
