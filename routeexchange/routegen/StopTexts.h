#pragma once
// The texts of route generation stops and the window's two position fields.
//
// Position fields, 13 characters: latitude " DD°MM.mmm' H", longitude "DDD°MM.mmm' H" (H the
// hemisphere letter).

#include <cstdint>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::routeexchange {

// "%2d %2d%s %3d %2d%s": whole degrees and whole minutes (floor(degrees x 60) mod 60) of the
// latitude and longitude with their hemisphere letters.
std::string StopShortName(const ce::GeoPoint& p);

// The field text of a latitude or longitude: degrees and minutes with three decimals of the
// position to the nearest 1/600000 degree.
std::string PositionFieldText(int32_t units, bool longitude);

// The position the two field texts give: degrees and minutes as typed, blanks read as 0;
// (0, 0) when a hemisphere letter is wrong or a field does not read.
ce::GeoPoint PositionFromFields(const std::string& latitude, const std::string& longitude);

// Lane value of a generated waypoint in hundredths of a nautical mile: its lane width in metres
// converted and rounded (a half up), at least 1.
int LaneValueOf(int32_t laneWidthM);

}  // namespace korvan::routeexchange
