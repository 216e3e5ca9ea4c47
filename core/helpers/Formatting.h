#pragma once
// The texts the operator and the connected equipment see: positions for display and for
// IEC 61162-1 sentence fields, times to go, distances, socket and system error texts, free text
// made safe for a sentence field, and chart-set captions without their bracketed tail.
//
// Texts are UTF-8 (the degree sign is U+00B0). FormatDistance and WinsockErrorText leave their
// result in ScratchText, which the next user overwrites: callers copy it at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::core {

// The program-wide scratch text of the formatting helpers (and the NAVTEX store's path).
extern std::string ScratchText;

// Display coordinates: 1/600000 degree (one ten-thousandth of a minute), north and east
// positive.
inline constexpr int32_t kLatLonUnitsPerDegree = 600000;

// "010° 30.000' E" for a longitude, " 59° 00.000' S" (leading blank) for a latitude; the last
// digit of the units (below a thousandth of a minute) is dropped, not rounded.
std::string FormatLatLon(int32_t value, bool isLongitude);

// The four position fields "ddmm.mmm,N,dddmm.mmm,E" of a sentence from GeoPoint units
// (longitude first). Minutes are rounded by the three-decimal conversion; minutes that would
// read 60.000 carry into the degrees, so that the field stays a valid ddmm.mmm.
std::string FormatNmeaLatLon(const int32_t& lonUnits, const int32_t& latUnits);

// Time to go for distance / speed: "%d min %02d s" below an hour, "%d hr %02d min" below a
// day, then "%d d %d hr" (short form) or "%d d %d hr %02d mi". Speed not above 0 gives
// ".............. " (fourteen dots and a blank). Hours are counted 1..24 within a day.
std::string FormatTimeToGo(float distanceNm, float speedKnots, bool shortForm);
// The same as a clock: "00:mm:ss ", "hh:mm:ss " or "<d>d hh:mm "; every form ends with a blank.
std::string FormatTimeToGoClock(float distanceNm, float speedKnots);

// A distance without its unit into ScratchText: nautical miles from 0.1 NM on (unless metric is
// forced), else metres, or kilometres above 2400 m (isKm set). True when the text is metric;
// isKm is left alone for nautical miles.
bool FormatDistance(bool forceMetric, bool& isKm, double distanceNm);

// "#<code> <text>" for a known Windows Sockets code, "Error #: <code>" for another, into
// ScratchText.
const std::string& WinsockErrorText(int code);

// The system's text for an error code, line feeds removed; "Unknown" when it has none.
std::string SystemErrorText(const unsigned& code);

// A copy fit for a sentence field: the reserved characters ! $ * , \ ^ ~ become '-', the
// Norwegian letters lose their marks (Å A, Æ E, Ø O, å a, æ e, ø o), and any other character
// below the blank or above '}' becomes '-'.
std::string SentenceSafeText(std::string_view text);

// "CAES [1]" gives "CAES": the text before its first '[' less the character before it, when
// that bracket is the third character or later; otherwise the whole text.
std::string TextBeforeBracket(std::string_view text);

// A bearing or course to be shown with one decimal: brought into 0..360, and 0 where it would
// print as 360.0 (359.96 shows as 000.0, never as 360.0).
double ShownBearingDeg(double deg);

// printf into a string.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace korvan::core
