// The output record of a light, as the overlay reads it for flashing lights and sectors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartview/Lights.h"

namespace korvan::chartview {
namespace {

ce::LightAttributes flashing()
{
    return ce::LightAttributes{
        .sector1 = 90, .sector2 = 270, .period = 10, .range = 9, .height = 12, .character = 2, .groupNumber = 2, .group = "(2)"};
}

TEST(LightRecord, ValuesTheChartGivesBeyondTheFieldsAreHeldOrUnknown)
{
    constexpr double kUnknown = ce::kLightUnknown;
    struct Case {
        const char* what;
        double range, height, period, sector1, sector2;
        int16_t rangeTenths, heightTenths;
        uint8_t periodByte;
        int32_t sector1Field, sector2Field;
    };
    // Range and height are stored in tenths with the rest cut off, so 12.35 gives 123. Sector
    // limits are turned by half a circle and stored in tenths of a degree: 90 gives (90 + 180) *
    // 10 = 2700, and 270 gives 450 - 360 = 90, stored as 900. A limit that is unknown or off the
    // circle counts as 0 and gives 1800. A period byte of 255 means unknown, so a known but too
    // long period stops at 254.
    const Case cases[] = {
        {"plain", 12.35, 12, 10, 90, 270, 123, 120, 10, 2700, 900},
        {"unknown", kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, 90, 30, 255, 1800, 1800},
        {"beyond 16 bits", 1e9, -1e9, 10, 90, 270, INT16_MAX, INT16_MIN, 10, 2700, 900},
        {"a period too long for its byte", 9, 12, 1000, 90, 270, 90, 120, 254, 2700, 900},
        {"no number", std::nan(""), std::numeric_limits<double>::infinity(), std::nan(""), 90, 270, 90, 30, 255, 2700, 900},
        {"sectors off the circle", 9, 12, 10, 720, -5, 90, 120, 10, 1800, 1800},
        {"only the second sector off the circle", 9, 12, 10, 90, 1e12, 90, 120, 10, 2700, 1800},
    };
    for (const Case& c : cases) {
        // Each case starts from the same valid light and replaces just the five measured values,
        // so character and group cannot influence the differences between cases.
        ce::LightAttributes a = flashing();
        a.range = c.range;
        a.height = c.height;
        a.period = c.period;
        a.sector1 = c.sector1;
        a.sector2 = c.sector2;
        const TMapLightRecord r = lightRecordOf(a, QPoint(5, 6), GeoPoint{1, 2}, "Fl(2) 10s12m9M");
        EXPECT_EQ(r.rangeTenths, c.rangeTenths) << c.what;
        EXPECT_EQ(r.heightTenths, c.heightTenths) << c.what;
        EXPECT_EQ(r.period, c.periodByte) << c.what;
        EXPECT_EQ(r.sector1, c.sector1Field) << c.what;
        EXPECT_EQ(r.sector2, c.sector2Field) << c.what;
    }
    // A flashing light without a known period flashes in no rhythm of its own.
    ce::LightAttributes a = flashing();
    a.period = std::nan("");
    EXPECT_EQ(lightRecordOf(a, {}, {}, "").rhythmClass, 9);
}

}  // namespace
}  // namespace korvan::chartview
