// The routing graph's time axis by days and width, the days fitted to a route's span, and the
// texts of the cursor read-out.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "weatherrouting/window/CursorTexts.h"
#include "weatherrouting/window/GraphTimeAxis.h"

namespace korvan::weatherrouting {
namespace {

// Pins the limits on both sides: days are held to 1 to 15, and widths of 709 and 710 or 959 and
// 960 fall into different bands. Step and label format depend on days and width together.
TEST(RoutingGraphAxis, StepAndDateLabelsByDaysAndWidth)
{
    struct Case {
        int days, widthPx;
        GraphTimeAxis expected;
    };
    // The expected triple is the days after limiting, the step and the date format. At 13 days the
    // step goes from 12 to 8 to 6 as the window widens.
    const Case cases[] = {
        {0, 1000, {1, 1, "%a %d/%m"}},   // 0 days as 1
        {20, 1000, {15, 8, "%d/%m"}},    // beyond 15 as 15
        {-3, 500, {1, 1, "%a %d/%m"}},
        {13, 700, {13, 12, "%d."}},      // narrow below 710
        {13, 960, {13, 6, "%d/%m"}},     // wide from 960
        {13, 959, {13, 8, "%d/%m"}},     // medium
        {8, 800, {8, 6, "%a %d/%m"}},
        {8, 709, {8, 6, "%d/%m"}},       // narrow and more than 7 days
        {7, 709, {7, 6, "%a %d/%m"}},
        {11, 1200, {11, 6, "%d/%m"}},    // more than 10 days
        {12, 600, {12, 12, "%d/%m"}},
        {3, 710, {3, 2, "%a %d/%m"}},
    };
    for (const Case& c : cases) {
        const GraphTimeAxis axis = TimeAxisFor(c.days, c.widthPx);
        EXPECT_EQ(axis.days, c.expected.days) << c.days << " days at " << c.widthPx;
        EXPECT_EQ(axis.step, c.expected.step) << c.days << " days at " << c.widthPx;
        // Compares the characters; EXPECT_EQ on C strings would compare addresses.
        EXPECT_STREQ(axis.dateLabels, c.expected.dateLabels) << c.days << " days at " << c.widthPx;
    }
}

// Part days round up, whole days stay, and the result is held to 1 to 15.
TEST(RoutingGraphAxis, DaysFittedToTheRoutesSpan)
{
    EXPECT_EQ(FittedGraphDays(2.1), 3);
    EXPECT_EQ(FittedGraphDays(2.0), 2);
    EXPECT_EQ(FittedGraphDays(0), 1);
    EXPECT_EQ(FittedGraphDays(40), 15);
    EXPECT_EQ(FittedGraphDays(-1), 1);
    // NaN compares false with any number and has no defined conversion to int, so it must be
    // caught before the conversion.
    EXPECT_EQ(FittedGraphDays(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(RoutingGraphReadout, ValuesPeriodsAndDirections)
{
    // Classes 4 and 10 replace the format passed in by one decimal, while class 1 keeps it.
    EXPECT_EQ(CursorValueText(4, "%.0f", 12.34, "kn"), "12.3 kn") << "wind with one decimal";
    EXPECT_EQ(CursorValueText(10, "%.2f", 3.46, "m"), "3.5 m");
    EXPECT_EQ(CursorValueText(1, "%.0f", 1013.4, "hPa"), "1013 hPa") << "the series' own format";
    EXPECT_EQ(CursorPeriodText("%.0f", 9.2), "9 s");

    struct Case {
        int32_t cls;
        double degrees;
        int mode;
        const char* text;
    };
    // Mode 0 wraps into 0 to 359, so 725 gives 5. Mode 1 is signed: 200 - 360 = -160, while 180
    // stays positive. Mode 2 counts from 0 to 180 with a side: 200 is 360 - 200 = 160 to P. Class
    // 4 is turned first, so 20 reads like 200.
    const Case cases[] = {
        {5, 200, 2, "160° P"}, {5, 90, 2, " 90° S"}, {4, 20, 2, "160° P"},  // the wind turned by 180
        {5, 200, 0, "200°"},   {5, 200, 1, "-160°"}, {5, 180, 1, "180°"},
        {5, -30, 0, "330°"},   {4, 270, 0, " 90°"},  {5, 725, 0, "  5°"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorDirectionText(c.cls, c.degrees, c.mode).value_or("(none)"), c.text)
            << "class " << c.cls << ", " << c.degrees << " degrees, mode " << c.mode;
    // A magnitude of 1e10 already counts as missing, and so does the largest double, which
    // BuildTimeSeries leaves in points without a value.
    EXPECT_FALSE(CursorDirectionText(5, 1e10, 0)) << "no data";
    EXPECT_FALSE(CursorDirectionText(5, std::numeric_limits<double>::max(), 2));
    EXPECT_FALSE(IsCursorValue(-1e10));
    EXPECT_TRUE(IsCursorValue(-9.9e9));
}

}  // namespace
}  // namespace korvan::weatherrouting
