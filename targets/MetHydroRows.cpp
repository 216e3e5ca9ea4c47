/*
 * Turns a raw met/hydro record into label and value rows for display. The format byte first
 * decides between the two layouts; after that the fields are read by offset, tested against the
 * range that counts as available, scaled and appended. A value outside its range adds no row, so
 * the number of rows varies while their order stays fixed. The range tests also guard the lookups
 * in the text tables, so a limit and its table must change together.
 */
#include "targets/MetHydroRows.h"

#include "core/helpers/Formatting.h"

namespace korvan::targets {

namespace {

// Offsets of the record.
enum : size_t {
    // Two-byte fields lie at even offsets from 4 to 28, one-byte fields at the start and from 30
    // on; bytes 3 and 49 have no name here.
    kDay = 0, kHour = 1, kMinute = 2, kWindDir = 4, kGustDir = 6, kAirTemp = 8, kDewPoint = 10, kPressure = 12,
    kWaterLevel = 14, kCurrent2Dir = 16, kSurfaceDir = 18, kCurrent3Dir = 20, kWaveDir = 22, kSwellDir = 24,
    kWaterTemp = 26, kSalinity = 28, kWindSpeed = 30, kGust = 31, kHumidity = 32, kPressureTrend = 33,
    kVisibility = 34, kLevelTrend = 35, kSurfaceSpeed = 36, kCurrent2Speed = 37, kCurrent2Level = 38,
    kCurrent3Speed = 39, kCurrent3Level = 40, kWaveHeight = 41, kWavePeriod = 42, kSwellHeight = 43,
    kSwellPeriod = 44, kSeaState = 45, kPrecipitation = 46, kIce = 47, kFormat = 48,
};
constexpr int kFunction31Marker = 85;
constexpr double kKnotsToMetresPerSecond = 0.5144562197756971;

struct Reader {
    const MetRecord& r;
    unsigned U8(size_t at) const { return r[at]; }
    // Low byte first: 0x2C, 0x01 gives 300.
    unsigned U16(size_t at) const { return r[at] | (static_cast<unsigned>(r[at + 1]) << 8); }
};

std::string Degrees(unsigned v) { return std::to_string(v) + " °"; }
// Raw tenths, with 251 as the open top step: 37 gives 3.7 kt. Callers drop 252 and above.
std::string Speed(unsigned v) { return v == 251 ? core::FormatText("%.1f kt or greater", 25.1) : core::FormatText("%.1f kt", v * 0.1); }
std::string Height(unsigned v) { return v == 251 ? core::FormatText("%.1f m or greater", 25.1) : core::FormatText("%.1f m", v * 0.1); }
std::string Trend(unsigned v, bool leadingBlank) {
    static const char* const kTrends[] = {"steady", "decreasing", "increasing"};
    // The value indexes the table, so callers must pass 0 to 2.
    return (leadingBlank ? " " : "") + std::string(kTrends[v]);
}
// Temperatures of function 31: tenths below `positiveLimit`, else two's complement below `wrap`.
std::string Celsius31(unsigned v, unsigned positiveLimit, unsigned wrap) {
    // With limit 601 and wrap 2048, 125 gives 12.5 °C and 2038 gives -1.0 °C. The conversion to
    // double lets the difference go below zero, which unsigned arithmetic would not.
    return core::FormatText("%.1f °C", v < positiveLimit ? v * 0.1 : (static_cast<double>(v) - wrap) * 0.1);
}

}  // namespace

std::vector<MetRow> MetHydroRows(const MetRecord& record, bool windInMetresPerSecond) {
    const Reader in{record};
    const bool f31 = in.U8(kFormat) >= kFunction31Marker;
    std::vector<MetRow> rows;
    const auto add = [&rows](const char* label, std::string value) { rows.push_back({label, std::move(value)}); };
    add("Date and time UTC", core::FormatText("%d. %02d:%02d", in.U8(kDay), in.U8(kHour), in.U8(kMinute)));

    // 126 is an open top step; in metres per second it is 126 x 0.5144 = 64.8.
    if (const unsigned v = in.U8(kWindSpeed); v < 127) {
        if (v == 126) add("Avg. wind speed", windInMetresPerSecond ? "64.8 m/s or greater" : "126 kt or greater");
        else add("Avg. wind speed", windInMetresPerSecond ? core::FormatText("%.1f m/s", v * kKnotsToMetresPerSecond) : std::to_string(v) + " kt");
    }
    if (const unsigned v = in.U8(kGust); v < 127) add("Wind gust", v == 126 ? "126 kt or greater" : std::to_string(v) + " kt");
    if (const unsigned v = in.U16(kWindDir); v < 360) add("Wind direction", Degrees(v));
    if (const unsigned v = in.U16(kGustDir); v < 360) add("Gust direction", Degrees(v));
    // The function 31 test leaves out 601 to 1447, the gap between the positive and the negative
    // values, so 1448 reads -60.0 °C. The other layout counts tenths from -60: 650 gives 5.0 °C.
    if (const unsigned v = in.U16(kAirTemp); f31 ? (v < 601 || v > 1447) : v < 2047)
        add("Air temperature", f31 ? Celsius31(v, 601, 2048) : core::FormatText("%.1f °C", (static_cast<double>(v) - 600) * 0.1));
    if (const unsigned v = in.U8(kHumidity); v < 101) add("Rel. humidity", std::to_string(v) + " %");
    if (const unsigned v = in.U16(kDewPoint); f31 ? (v < 501 || v > 823) : v < 1023)
        add("Dewpoint", f31 ? Celsius31(v, 501, 1024) : core::FormatText("%.1f °C", (static_cast<double>(v) - 200) * 0.1));
    // Function 31 counts from 799 and keeps both ends as open steps, so 1 is 800 hPa and 401 is
    // 1200 hPa; the other layout counts from 800.
    if (const unsigned v = in.U16(kPressure); f31 ? v < 403 : v < 511) {
        if (f31 && v == 0) add("Air pressure", "799 hPa or less");
        else if (f31 && v == 402) add("Air pressure", "1201 hPa or greater");
        else add("Air pressure", std::to_string(v + (f31 ? 799 : 800)) + " hPa");
    }
    if (const unsigned v = in.U8(kPressureTrend); v < 3) add("Pressure trend", Trend(v, true));
    // In function 31, values from 128 up mean "or greater" with the distance in the rest: 178
    // gives 5.0 NM or greater.
    if (const unsigned v = in.U8(kVisibility); f31 ? v != 127 : v < 255) {
        if (f31 && v >= 128) add("Visibility", core::FormatText("%.1f NM or greater", (v - 128) * 0.1));
        else add("Visibility", core::FormatText("%.1f NM", v * 0.1));
    }
    // Function 31 counts hundredths of a metre from -10 m, the other layout tenths: 1250 gives
    // +2.50 m, 125 gives +2.5 m. The format supplies the plus sign from zero up, since the number
    // prints only a minus by itself.
    if (const unsigned v = in.U16(kWaterLevel); f31 ? v < 4001 : v < 511) {
        if (f31) add("Water level (incl.tide)", core::FormatText(v < 1000 ? "%.2f m from chart" : "+%.2f m from chart", v * 0.01 - 10.0));
        else add("Water level (incl.tide)", core::FormatText(v < 100 ? "%.1f m from chart" : "+%.1f m from chart", (static_cast<double>(v) - 100) * 0.1));
    }
    if (const unsigned v = in.U8(kLevelTrend); v < 3) add("Water level trend", Trend(v, false));
    if (const unsigned v = in.U8(kSurfaceSpeed); v < 252) add("Surface current", Speed(v));
    if (const unsigned v = in.U16(kSurfaceDir); v < 360) add("Surface current dir.", Degrees(v));
    if (const unsigned v = in.U8(kCurrent2Speed); v < 252) add("Current 2", Speed(v));
    if (const unsigned v = in.U16(kCurrent2Dir); v < 360) add("Current 2 dir.", Degrees(v));
    if (const unsigned v = in.U8(kCurrent2Level); v < 31) add("Cur.2 level", std::to_string(v) + " m below surface");
    if (const unsigned v = in.U8(kCurrent3Speed); v < 252) add("Current 3", Speed(v));
    if (const unsigned v = in.U16(kCurrent3Dir); v < 360) add("Current 3 dir.", Degrees(v));
    if (const unsigned v = in.U8(kCurrent3Level); v < 31) add("Cur.3 level", std::to_string(v) + " m below surface");
    if (const unsigned v = in.U8(kWaveHeight); v < 252) add("Wave height", Height(v));
    if (const unsigned v = in.U8(kWavePeriod); v < 61) add("Wave period", std::to_string(v) + " s");
    if (const unsigned v = in.U16(kWaveDir); v < 360) add("Wave direction", Degrees(v));
    if (const unsigned v = in.U8(kSwellHeight); v < 252) add("Swell height", Height(v));
    if (const unsigned v = in.U8(kSwellPeriod); v < 61) add("Swell period", std::to_string(v) + " s");
    if (const unsigned v = in.U16(kSwellDir); v < 360) add("Swell dir.", Degrees(v));
    if (const unsigned v = in.U8(kSeaState); v < 13) add("Sea state", std::to_string(v) + " B");
    // In function 31, 924 is -10.0 °C and 500 is 50.0 °C; the other layout starts at 0 for -10.0
    // °C.
    if (const unsigned v = in.U16(kWaterTemp); f31 ? (v < 501 || v > 923) : v < 1023)
        add("Water temp.", f31 ? Celsius31(v, 501, 1024) : core::FormatText("%.1f °C", (static_cast<double>(v) - 100) * 0.1));
    static const char* const kRain31[] = {"rain", "thunderstorm", "freezing rain", "mixed / ice", "snow"};
    static const char* const kRain11[] = {"liquid", "frozen", "freezing", "liquid/frozen", "liquid/freezing",
                                          "frozen/freezing", "liq./frozen/freezing"};
    // Function 31 codes start at 1, hence v - 1; the other list starts at 0.
    if (const unsigned v = in.U8(kPrecipitation); f31 ? (v >= 1 && v <= 5) : v <= 6)
        add("Precipitation", f31 ? kRain31[v - 1] : kRain11[v]);
    if (const unsigned v = in.U16(kSalinity); v < 502)
        add("Salinity", v == 501 ? core::FormatText("%.1f °/oo or greater", 50.1) : core::FormatText("%.1f °/oo", v * 0.1));
    if (const unsigned v = in.U8(kIce); v < 2) add("Ice", v == 0 ? "No" : "Yes");
    return rows;
}

int MetReportAgeHours(const MetRecord& record, int utcDayNow, int utcHourNow) {
    // A report of day 4, hour 22, seen on day 5 at hour 3 is 24 + 3 - 22 = 5 hours old.
    return (utcDayNow != record[kDay] ? 24 : 0) + utcHourNow - record[kHour];
}

}  // namespace korvan::targets
