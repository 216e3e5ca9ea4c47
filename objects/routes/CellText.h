#pragma once
// The texts of the route editor's cells read back as values: numbers as the officer typed
// them, positions in the latitude and longitude edit masks, and ETAs in the "dd.  hh:mm" mask.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvan::objects {

// The number at the start of the text (leading blanks skipped; "12.4 kn" gives 12.4). A text
// that does not start with a number reads as 0.
double LeadingNumber(std::string_view text);

// Degrees of a latitude " dd° mm.mmm' H" or longitude "ddd° mm.mmm' H" cell (H: N, S, E, W),
// south and west negative, with the 0.000008 degree the display truncates. None for a
// position beyond the poles or beyond 180 degrees, minutes of 60 or more, or a text that does
// not fit the mask.
std::optional<double> ParsePositionCell(std::string_view text, bool isLongitude);

// Day of month, hour and minute of an ETA cell; day 0 clears the ETA anchor.
struct EtaCell {
    int day = 0;
    int hour = 0;
    int minute = 0;
};
EtaCell ParseEtaCell(std::string_view text);

// The entered zone time as UTC seconds: the day in the current UTC month (the next month when
// the day, hour and minute lie before now), second 1, plus the zone description. None when
// that day does not exist in the month or the hour or minute is out of range.
std::optional<int64_t> EtaCellToUtc(const EtaCell& cell, int64_t nowUtc, int zoneHours);

}  // namespace korvan::objects
