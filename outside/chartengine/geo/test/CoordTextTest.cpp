/*
 * Runs a table of 32-bit angles through crd2str and compares each result with the exact text
 * expected.
 */
#include <gtest/gtest.h>

#include <limits>

#include "outside/chartengine/geo/CoordText.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {
namespace {

TEST(CoordText, DegreesMinutesAndHemisphere)
{
    struct Case {
        int32_t value;
        int hemispheres;
        uint32_t range;
        const char* text;
    };
    // Latitudes carry two degree digits and longitudes three, with the sign shown only by the
    // hemisphere letter. Zero reads as north, and the smallest 32-bit value, being negative, reads
    // as 180 degrees west. 0x40000000 is a quarter of the 2^32 turn, so 90 degrees.
    const Case cases[] = {
        {deg2nrm(54 + 21.5 / 60), kLatHemispheres, kLatRange, "54\u00B021.50'N"},
        {deg2nrm(-(54 + 21.5 / 60)), kLatHemispheres, kLatRange, "54\u00B021.50'S"},
        {deg2nrm(12 + 7.25 / 60), kLonHemispheres, kLonRange, "012\u00B007.25'E"},
        {deg2nrm(-(122 + 24.0 / 60)), kLonHemispheres, kLonRange, "122\u00B024.00'W"},
        {0, kLatHemispheres, kLatRange, "00\u00B000.00'N"},
        {std::numeric_limits<int32_t>::min(), kLonHemispheres, kLonRange, "180\u00B000.00'W"},
        {deg2nrm(10.99999999), kLatHemispheres, kLatRange, "11\u00B000.00'N"},  // the rounding carries
        {0x40000000, kLatHemispheres, kLatRange, "90\u00B000.00'N"},
    };
    for (const Case& c : cases) EXPECT_EQ(crd2str(c.value, c.hemispheres, c.range), c.text);
}

}  // namespace
}  // namespace ce::geo
