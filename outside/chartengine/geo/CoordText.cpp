/*
 * Formats a coordinate by rounding once to whole hundredths of a minute and splitting that
 * integer.
 */
#include "outside/chartengine/geo/CoordText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "outside/chartengine/geo/Units.h"

namespace ce::geo {

std::string crd2str(int32_t value, int hemispheres, uint32_t range)
{
    const char letter = char(value < 0 ? (hemispheres & 0xFF) : ((hemispheres >> 8) & 0xFF));
    const double degrees = std::fabs(double(value)) / kUnitsPerDegree;
    // Rounding before the split keeps minutes below 60: 326150 gives 54 degrees, 21 minutes and 50
    // hundredths, while 59.996 minutes becomes a full degree.
    const long long hundredths = std::llround(degrees * 6000.0);  // hundredths of a minute
    const int degreeDigits = range <= kLatRange ? 2 : 3;
    char text[40];
    std::snprintf(text, sizeof text, "%0*lld\u00B0%02lld.%02lld'%c", degreeDigits, hundredths / 6000,
                  (hundredths % 6000) / 100, hundredths % 100, letter);
    return text;
}

}  // namespace ce::geo
