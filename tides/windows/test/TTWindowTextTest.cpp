// The tide window's texts, typed values and graph axis.

#include <gtest/gtest.h>

#include "platform/win/Com.h"
#include "tides/windows/TTGraphAxis.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTWindowText.h"

namespace korvan::tides::windows {
namespace {

// Checks the functions behind the tide window's texts and graphs: parsing typed numbers,
// formatting values and times, choosing where a graph starts, labelling its axis and drawing the
// stream arrows. Times are OLE dates, counted in days, so hours appear as fractions of 24. At
// builds them from calendar parts and dereferences the result unchecked, so it needs a real date.
double At(int y, int mo, int d, int h = 0, int mi = 0) { return *win::EncodeOleDate({y, mo, d, h, mi, 0, 0}); }

TEST(TTWindowText, TypedMinimumSafeTidesAndDays)
{
    struct Case {
        const char* text;
        std::optional<double> metres;
        std::optional<int> days;
    };
    // The same text goes through both parsers: "35" is clamped to 20.0 m and 7 days, "-3" is
    // raised to 0.1 m and 1 day, while a text that is no number gives nullopt and not the minimum.
    const Case cases[] = {
        {"abc", std::nullopt, std::nullopt},  {"", std::nullopt, std::nullopt},
        {",5", std::nullopt, std::nullopt},   {".5", std::nullopt, std::nullopt},
        {"2,", std::nullopt, std::nullopt},   {"10^9", std::nullopt, std::nullopt},
        {"1,5", 1.5, 1},                      {"2.5 m", 2.5, 2},
        {"-3", 0.1, 1},                       {"0.04", 0.1, 1},
        {"35", 20.0, 7},                      {"1000000000", 20.0, 7},
        {" 3 ", 3.0, 3},                      {"0", 0.1, 1},
        {"8", 8.0, 7},                        {"nan", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseMinSafeTide(c.text), c.metres) << c.text;
        if (std::string_view(c.text).find('m') == std::string_view::npos) {
            EXPECT_EQ(ParseGraphDays(c.text), c.days) << c.text;
        }
    }
}

TEST(TTWindowText, ValueAndTimeTexts)
{
    EXPECT_EQ(MinSafeTideText(2.5), " 2.5 m");
    EXPECT_EQ(MinSafeTideText(10.0), "10.0 m");
    EXPECT_EQ(KnotsText(1.94), "1.9 kn");
    EXPECT_EQ(DegreesText(270.4), "270\xC2\xB0");
    EXPECT_EQ(MetresText(-0.04), "0.0 m");  // a level that rounds to zero has no sign
    EXPECT_EQ(MetresText(-0.4), "-0.4 m");
    EXPECT_EQ(GraphDaysText(3), " 3");
    EXPECT_EQ(FormatDisplayTime(At(2024, 12, 28, 22, 47), "d.m hh:nn"), "28.12 22:47");
    EXPECT_EQ(FormatDisplayTime(At(2024, 3, 5, 7, 5), "d.m  hh:nn"), "5.3  07:05");
    EXPECT_EQ(FormatDisplayTime(At(2024, 3, 5), "dd.mm"), "05.03");
}

TEST(TTGraphAxis, StartOfTheGraphsFollowsTheDays)
{
    const double now = At(2024, 3, 1, 10, 37);
    EXPECT_DOUBLE_EQ(GraphStartDisplayTime(now, 1), At(2024, 3, 1, 9));
    // An hour before now, 09:37, is rounded down to the label step, which has as many hours as
    // days are shown: two days give 08:00, three give 09:00.
    EXPECT_DOUBLE_EQ(GraphStartDisplayTime(now, 2), At(2024, 3, 1, 8));
    EXPECT_DOUBLE_EQ(GraphStartDisplayTime(now, 3), At(2024, 3, 1, 9));
    const double five = GraphStartDisplayTime(now, 5);
    // Steps of five hours do not divide a day evenly, so the check is for the range: at least an
    // hour before now, and less than one step earlier than that.
    EXPECT_LE(five, At(2024, 3, 1, 9, 37));
    EXPECT_GT(five, At(2024, 3, 1, 9, 37) - 5.0 / 24.0);
}

TEST(TTGraphAxis, LabelsCarryTheDateOnTheFirstHourOfEachDisplayDay)
{
    EXPECT_DOUBLE_EQ(AxisLabelDays(1, 3), 3.0 / 24.0);
    EXPECT_DOUBLE_EQ(AxisLabelDays(7, 1), 7.0 / 24.0);
    // The labeller remembers the day of its last label, so calls must run forward in time and a
    // second series needs a fresh object.
    TTAxisLabeller labels;
    const double base = At(2024, 3, 1, 22);
    const auto utc = [](double t) { return t; };
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) texts.push_back(labels.Label(AxisLabelDays(1, i), base, utc));
    EXPECT_EQ(texts, (std::vector<std::string>{"22\n01.03", "23", "00\n02.03", "01"}));
    // One hour ahead of UTC in display time: the new day begins a label earlier.
    TTAxisLabeller ahead;
    const auto plusOne = [](double t) { return t + 1.0 / 24.0; };
    EXPECT_EQ(ahead.Label(0, base, plusOne), "23\n01.03");
    EXPECT_EQ(ahead.Label(AxisLabelDays(1, 1), base, plusOne), "00\n02.03");
}

TEST(TTGraphPlot, ArrowsPointAlongTheStream)
{
    const auto tipOf = [](double degrees) { return TTGraphPlot::ArrowStrokes(100, 100, degrees)[0].p2(); };
    // Screen y grows downwards, so north is 100 - 14 = 86.
    EXPECT_EQ(tipOf(0), QPoint(100, 86));
    EXPECT_EQ(tipOf(90), QPoint(114, 100));
    EXPECT_EQ(tipOf(180).y(), 114);
    const auto tail = TTGraphPlot::ArrowStrokes(100, 100, 45)[2].p2();
    EXPECT_EQ(tail, QPoint(100, 100));
}

}  // namespace
}  // namespace korvan::tides::windows
