/*
 * Pins the exact texts the formatting helpers produce for positions, times, distances, bearings
 * and error codes, and their behaviour at the edges: rounding, zero or negative speed, extreme
 * values and unknown codes. Some helpers return their text, while FormatDistance leaves it in the
 * shared ScratchText, which has to be read before another call overwrites it.
 */
#include "core/helpers/Formatting.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"

namespace korvan::core {
namespace {

TEST(Formatting, LatLonForDisplay) {
    EXPECT_EQ(FormatLatLon(-59 * kLatLonUnitsPerDegree, false), " 59\u00B0 00.000' S");
    // The last five units (half a thousandth of a minute) are dropped.
    EXPECT_EQ(FormatLatLon(10 * kLatLonUnitsPerDegree + 30 * 10000 + 5, true), "010\u00B0 30.000' E");
    // 123456 units at 10000 to the minute are 12.3456 minutes, shown as 12.345: the display cuts
    // off and does not round.
    EXPECT_EQ(FormatLatLon(-(5 * kLatLonUnitsPerDegree + 123456), true), "005\u00B0 12.345' W");
    EXPECT_EQ(FormatLatLon(0, false), " 00\u00B0 00.000' N");
    // INT32_MIN has no positive counterpart in 32 bits, so taking its absolute value must not
    // break the call. Only some text is asked for.
    EXPECT_FALSE(FormatLatLon(INT32_MIN, true).empty());
}

TEST(Formatting, SentencePositionFields) {
    const int32_t lon = ce::geo::deg2nrm(10 + 20.3 / 60), lat = ce::geo::deg2nrm(58 + 30.5 / 60);
    // Longitude goes in first, but the sentence puts latitude first, with two degree digits
    // against three for longitude.
    EXPECT_EQ(FormatNmeaLatLon(lon, lat), "5830.500,N,01020.300,E");
    const int32_t west = -lon, south = -lat;
    EXPECT_EQ(FormatNmeaLatLon(west, south), "5830.500,S,01020.300,W");
    const int32_t zero = 0;
    EXPECT_EQ(FormatNmeaLatLon(zero, zero), "0000.000,N,00000.000,E");
    // Minutes that round to 60.000 carry into the degrees: a field never reads 60 minutes.
    const int32_t almost = ce::geo::deg2nrm(59 + 59.9996 / 60);
    // 59.9997 minutes round to 60.000, so 10 degrees west becomes 01100.000 and not 01060.000.
    const int32_t almostWest = -ce::geo::deg2nrm(10 + 59.9997 / 60);
    EXPECT_EQ(FormatNmeaLatLon(almostWest, almost), "6000.000,N,01100.000,W");
}

TEST(Formatting, TimeToGo) {
    struct Row {
        float hours;
        bool shortForm;
        const char* text;
        const char* clock;
    } rows[] = {
        {0.5f, false, "30 min 00 s", "00:30:00 "},
        {2.5f, false, "2 hr 30 min", "02:30:00 "},
        {24.5f, false, "24 hr 30 min", "24:30:00 "},
        {26.0f, true, "1 d 2 hr", "1d 02:00 "},
        {26.0f, false, "1 d 2 hr 00 mi", "1d 02:00 "},
        {48.5f, true, "1 d 24 hr", "1d 24:30 "},
        {1.0f, false, "1 hr 00 min", "01:00:00 "},  // a whole hour is shown as hours
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hours);
        // Distance is hours times 10 at speed 10, so the quotient is the row's hours again.
        EXPECT_EQ(FormatTimeToGo(r.hours * 10, 10, r.shortForm), r.text);
        EXPECT_EQ(FormatTimeToGoClock(r.hours * 10, 10), r.clock);
    }
    EXPECT_EQ(FormatTimeToGo(10, 0, false), ".............. ");
    EXPECT_EQ(FormatTimeToGoClock(10, -1), ".............. ");
    // The quotient would be 1e60, far beyond the range of a float.
    EXPECT_FALSE(FormatTimeToGo(1e30f, 1e-30f, true).empty());  // no overflow on absurd times
}

TEST(Formatting, Distance) {
    struct Row {
        bool force;
        double nm;
        bool metric;
        bool km;
        const char* text;
    } rows[] = {
        {false, 0.05, true, false, "93"},  {false, 0.1, false, false, "0.10"}, {true, 200, true, true, "370"},
        {false, 25, false, false, "25.0"}, {false, 300, false, false, "300"},  {true, 2, true, true, "3.70"},
        {true, 20, true, true, "37.0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nm);
        bool km = false;
        // The result says whether the text is metric. 0.05 NM is 92.6 m and gives "93" even
        // without force, while 0.1 NM stays in nautical miles.
        EXPECT_EQ(FormatDistance(r.force, km, r.nm), r.metric);
        EXPECT_EQ(km, r.km);
        EXPECT_EQ(ScratchText, r.text);
    }
    bool km = true;
    FormatDistance(false, km, 5);
    EXPECT_TRUE(km);  // untouched for nautical miles
}

TEST(Formatting, ErrorTexts) {
    EXPECT_EQ(WinsockErrorText(10059), "Error #: 10059");
    EXPECT_EQ(WinsockErrorText(10013), "#10013 Permissin denied");
    EXPECT_EQ(WinsockErrorText(10051), "#10051 Network is unreachable. ");
    // The returned reference is ScratchText itself, so a caller that needs the text for longer
    // must copy it.
    EXPECT_EQ(&WinsockErrorText(11004), &ScratchText);
    const unsigned noSuchFile = 2, none = 999999;
    EXPECT_FALSE(SystemErrorText(noSuchFile).empty());
    EXPECT_EQ(SystemErrorText(noSuchFile).find('\n'), std::string::npos);
    EXPECT_EQ(SystemErrorText(none), "Unknown");
}

TEST(Formatting, SentenceSafeAndBracketTexts) {
    // Dollar, comma and asterisk have a meaning in an NMEA sentence and must not appear inside a
    // field.
    EXPECT_EQ(SentenceSafeText("\u00C5lesund $1,2*3"), "Alesund -1-2-3");
    EXPECT_EQ(SentenceSafeText("\u00D8ya \u00E6\u00F8\u00E5 ~^\\!"), "Oya eoa ----");
    // The two-byte letter gives one dash and the tab another, so replacement goes by character,
    // not by byte.
    EXPECT_EQ(SentenceSafeText("caf\u00E9\t{|}"), "caf--{|}");
    EXPECT_EQ(SentenceSafeText(""), "");
    EXPECT_EQ(TextBeforeBracket("CAES [1]"), "CAES");
    EXPECT_EQ(TextBeforeBracket("A[1]"), "A[1]");
    // The character before the bracket is dropped whatever it is, normally the space as in "CAES
    // [1]".
    EXPECT_EQ(TextBeforeBracket("AB[1]"), "A");
    EXPECT_EQ(TextBeforeBracket("no bracket"), "no bracket");
    // The dropped letter takes two bytes in UTF-8, and both go.
    EXPECT_EQ(TextBeforeBracket("T\u00D8[x]"), "T");
}

}  // namespace
// Rounding to a tenth has to come before the wrap: 359.96 would otherwise print as 360.0.
TEST(Formatting, ShownBearingsStayBelow360) {
    const std::pair<double, const char*> cases[] = {
        {359.96, "000.0"}, {359.94, "359.9"}, {360.0, "000.0"}, {-0.04, "000.0"}, {-0.06, "359.9"},
        {725.25, "005.2"}, {7.25, "007.2"}, {90.0, "090.0"},
    };
    for (const auto& [in, shown] : cases) EXPECT_EQ(FormatText("%05.1f", ShownBearingDeg(in)), shown) << in;
}

}  // namespace korvan::core
