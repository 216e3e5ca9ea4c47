#pragma once
// What the text reports share: Windows-1252 text with CR LF line ends, dates in the locale's
// formats, and the heading line that names the ship.

#include <QDate>

#include <cstdint>
#include <string>

namespace korvan::reports {

inline constexpr char kCrLf[] = "\r\n";

// The ship as the reports name it: its name (Windows-1252, as the settings block keeps it) and
// its MMSI.
struct ShipIdentity {
    std::string name;
    int32_t mmsi = 0;
};

// The ship of the settings block.
ShipIdentity ShipOfSettings();

// The locale's long date ("Friday, 18 December 2026" in English) and short date, in
// Windows-1252.
std::string LongDateText(QDate date);
std::string ShortDateText(QDate date);

// A whole day number of the date values the chart data carry (day 0 is 30 December 1899).
QDate DateOfDayNumber(int32_t dayNumber);

// "<title><ship name>  mmsi:<MMSI>  <long date>", no line end: the first line of each log.
std::string ReportTitleLine(const std::string& title, const ShipIdentity& ship, QDate date);

}  // namespace korvan::reports
