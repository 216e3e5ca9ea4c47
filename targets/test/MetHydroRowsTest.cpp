/*
 * Builds binary weather records byte by byte and checks the labelled text rows MetHydroRows makes
 * of them. Each test starts from a record with nothing available, or from zeros for the report
 * age, and sets only the values it looks at. Two layouts, function 11 and function 31, share the
 * byte positions but differ in scales and not-available codes.
 */
#include <gtest/gtest.h>

#include <map>

#include "targets/MetHydroRows.h"

namespace korvan::targets {
namespace {

// A record with every value not available, in the given layout.
MetRecord Empty(bool f31) {
    MetRecord r{};
    const auto put16 = [&r](size_t at, unsigned v) {
        r[at] = static_cast<uint8_t>(v & 0xFF);
        r[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    for (size_t at : {4U, 6U, 16U, 18U, 20U, 22U, 24U}) put16(at, 360);
    // MetHydroRows is not told the layout, so it has to find it from the record's own bytes.
    put16(8, f31 ? 601 : 2047);
    put16(10, f31 ? 501 : 1023);
    put16(12, f31 ? 403 : 511);
    put16(14, f31 ? 4001 : 511);
    put16(26, f31 ? 501 : 1023);
    put16(28, 502);
    for (size_t at : {30U, 31U}) r[at] = 127;
    r[32] = 101;
    r[33] = 3;
    r[34] = f31 ? 127 : 255;
    r[35] = 3;
    for (size_t at : {36U, 37U, 39U, 41U, 43U}) r[at] = 252;
    r[38] = r[40] = 31;
    r[42] = r[44] = 61;
    r[45] = 13;
    r[46] = f31 ? 0 : 7;
    r[47] = 2;
    r[48] = f31 ? 85 : 0;
    return r;
}

// Keyed by label, so a test can pick a row without knowing its place in the list.
std::map<std::string, std::string> Rows(const MetRecord& r, bool ms = false) {
    std::map<std::string, std::string> rows;
    for (const MetRow& row : MetHydroRows(r, ms)) rows[row.label] = row.value;
    return rows;
}

// Low byte first: 1948 is 0x079C and is stored as 9C 07.
void Put16(MetRecord& r, size_t at, unsigned v) {
    r[at] = static_cast<uint8_t>(v & 0xFF);
    r[at + 1] = static_cast<uint8_t>(v >> 8);
}

TEST(MetHydroRows, NothingAvailableLeavesOnlyTheDate) {
    for (bool f31 : {false, true}) {
        MetRecord r = Empty(f31);
        r[0] = 14;
        r[1] = 23;
        r[2] = 5;
        const auto rows = MetHydroRows(r, false);
        ASSERT_EQ(rows.size(), 1U) << f31;
        EXPECT_EQ(rows[0].value, "14. 23:05");
    }
}

TEST(MetHydroRows, Function31Values) {
    MetRecord r = Empty(true);
    // The temperature is a signed 11-bit number of tenths: 1948 - 2048 = -100, or -10.0 °C.
    Put16(r, 8, 1948);
    // Pressure counts from 799 hPa: 799 + 214 = 1013.
    Put16(r, 12, 214);
    // Adding 128 to the tenths means "or greater", so 130 is 0.2 NM or more.
    r[34] = 130;
    // Hundredths of a metre from -10 m: 950 gives 9.50 - 10 = -0.50.
    Put16(r, 14, 950);
    r[30] = 126;
    r[31] = 40;
    auto rows = Rows(r, true);
    EXPECT_EQ(rows["Air temperature"], "-10.0 °C");
    EXPECT_EQ(rows["Air pressure"], "1013 hPa");
    EXPECT_EQ(rows["Visibility"], "0.2 NM or greater");
    EXPECT_EQ(rows["Water level (incl.tide)"], "-0.50 m from chart");
    EXPECT_EQ(rows["Avg. wind speed"], "64.8 m/s or greater");
    EXPECT_EQ(rows["Wind gust"], "40 kt") << "gusts stay in knots";
    Put16(r, 12, 0);
    Put16(r, 14, 1250);
    // Outside the range of real temperatures, so the row is left out.
    Put16(r, 8, 1000);
    rows = Rows(r);
    EXPECT_EQ(rows["Air pressure"], "799 hPa or less");
    EXPECT_EQ(rows["Water level (incl.tide)"], "+2.50 m from chart");
    EXPECT_EQ(rows.count("Air temperature"), 0U);
    Put16(r, 12, 402);
    EXPECT_EQ(Rows(r)["Air pressure"], "1201 hPa or greater");
}

TEST(MetHydroRows, Function11Values) {
    MetRecord r = Empty(false);
    // Function 11 counts tenths from -60 °C for air, 75.0 - 60 = 15.0, and from -20 °C for the
    // dewpoint, 30.0 - 20 = 10.0. Its pressure starts at 800 hPa.
    Put16(r, 8, 750);
    Put16(r, 10, 300);
    Put16(r, 12, 213);
    r[46] = 6;
    r[30] = 20;
    const auto rows = Rows(r);
    EXPECT_EQ(rows.at("Air temperature"), "15.0 °C");
    EXPECT_EQ(rows.at("Dewpoint"), "10.0 °C");
    EXPECT_EQ(rows.at("Air pressure"), "1013 hPa");
    EXPECT_EQ(rows.at("Precipitation"), "liq./frozen/freezing");
    EXPECT_EQ(rows.at("Avg. wind speed"), "20 kt");
}

TEST(MetHydroRows, ReportAge) {
    MetRecord r{};
    r[0] = 14;
    r[1] = 23;
    // Day 14 at 23:00 to day 15 at 03:00 crosses midnight: 1 + 3 = 4 hours.
    EXPECT_EQ(MetReportAgeHours(r, 15, 3), 4);
    EXPECT_EQ(MetReportAgeHours(r, 15, 6), 7);
}

}  // namespace
}  // namespace korvan::targets
