#pragma once
// The charts-in-use message to the screen sender: a nine-byte header (its length, the active
// flag, the UTC time stamp) followed by the "VDRI" text that names the chart cells on show,
// NUL-terminated. The screen sender takes it as WM_COPYDATA with the data code 377.

#include <cstdint>
#include <span>
#include <string>

namespace korvan::reports {

// One chart cell of the legend list, as the message names it.
struct ChartInUse {
    std::string cellName;     // the cell's file name ("US5MA1SK.000")
    int32_t editionNo = 0;    // 0: no edition number
    double editionDate = 0;   // date value: days since 30 December 1899
    int32_t updateNo = 0;     // 0: no update applied
    double updateDate = 0;
};

// A UTC date and time as the header carries it.
struct UtcDateTime {
    int year = 0;    // four digits, or the sensor's own value
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

inline constexpr std::size_t kChartsInUseHeaderBytes = 9;

// "identifier=VDRI\r\nidentifier.version=1.0\r\n", then per cell N (from 1) the lines
// chart.chartN=<name without any ".000">, chart.chartN.edition=<no>/<yyyymmdd> (empty after
// "=" for edition 0) and chart.chartN.update=<no>/<yyyymmdd> (update 0: "0/" and the edition
// date).
std::string ChartsInUseText(std::span<const ChartInUse> charts);

// The time stamp of the header: the sensor's date and time when the sensor has delivered a date
// (year, month and day all non-zero), else the PC clock's.
UtcDateTime ChartsInUseTime(const UtcDateTime& sensor, const UtcDateTime& pcClock);

// The whole block: byte 0 the header length 9, byte 1 the active flag, bytes 2-7 the year
// (minus 2000 from 256 on, 0 for 2000 and earlier; a smaller year as it is), month, day, hour,
// minute and second, byte 8 the PC clock's milliseconds as the bus carries them, then the text and one NUL byte.
std::string ChartsInUseBlock(std::string_view text, bool active, const UtcDateTime& time, int pcMilliseconds);

}  // namespace korvan::reports
