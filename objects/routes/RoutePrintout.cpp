/*
 * Writes a route as text in two forms: a printout with fixed columns and a semicolon-separated CSV
 * file. Both first fill zero route defaults in the caller's record, then go through the waypoints,
 * taking leg values from LegOf and positions from GeoPointLatLonText, and add up a total. The
 * printout is refused for a route without an id or not in the selected state; the CSV text has no
 * such check. They also measure legs differently: the printout takes legDistance, the CSV file the
 * turn arc plus the straight.
 */
#include "objects/routes/RoutePrintout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include <QDateTime>
#include <QLocale>

#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"

namespace korvan::objects {

namespace {

constexpr int kSelectedState = 1;
// Speed in tenths of a knot, lane and turn radius in hundredths of a nautical mile: 80 is 8.0 kn
// and 10 is 0.10 NM.
constexpr int16_t kDefaultSpeedX10 = 80, kDefaultLaneX100 = 10, kDefaultTurnX100 = 10;
// Sets both the wrapping of printed remarks and the cut of the CSV notes, so a change here moves
// both.
constexpr size_t kRemarkWidth = 86;
constexpr int kMostRemarkPieces = 11;

// Must run before LegOf: with a zero default speed, a waypoint without a speed of its own would
// make the leg times divide by zero. The filled values stay in the caller's route.
void SetZeroDefaults(core::R_typ& route)
{
    if (route.defaultSpeed == 0) route.defaultSpeed = kDefaultSpeedX10;
    if (route.defaultXtd == 0) route.defaultXtd = kDefaultLaneX100;
    if (route.defaultRadius == 0) route.defaultRadius = kDefaultTurnX100;
}

// The leg's values with the route defaults where the waypoint has none.
struct LegValues {
    double speedKn, laneNm, turnNm;
    int delayMin;
};
// Zero in a waypoint means "use the default": legSpeed 0 with defaultSpeed 80 gives 8.0 kn,
// legSpeed 125 gives 12.5 kn. The delay has no default, so 0 stays 0 minutes.
LegValues LegOf(const core::R_typ& route, const core::WP_typ& wp)
{
    return {(wp.legSpeed != 0 ? wp.legSpeed : route.defaultSpeed) * 0.1, (wp.xtd != 0 ? wp.xtd : route.defaultXtd) * 0.01,
            (wp.turnRadius != 0 ? wp.turnRadius : route.defaultRadius) * 0.01, wp.stayMinutes};
}

std::string NoBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

std::string Decimals(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A text field of the CSV file: one that holds the separator or a quote is quoted, its quotes
// doubled, so that a name such as "Fedje; north" stays one column.
std::string CsvField(const std::string& text)
{
    // Line breaks call for quotes too. A comma does not, since the separator is the semicolon.
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The waypoint's remarks as printed lines of at most 85 characters, before the waypoint's line.
std::string RemarkLines(std::string_view remarks)
{
    std::string text(remarks);
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.erase(0, 1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
    std::erase(text, '\r');
    std::string out;
    // Each pass takes one piece off the front: up to a line feed within the first 86 characters,
    // else 85 characters of a longer text, else all that is left. 200 characters without a line
    // feed give lines of 85, 85 and 30. An empty line prints nothing but uses up a pass, and what
    // remains after 11 passes is dropped.
    for (int n = 0; n < kMostRemarkPieces && !text.empty(); ++n) {
        size_t d = std::min(text.size(), kRemarkWidth);
        const size_t lf = text.find('\n');
        const size_t e = lf == std::string::npos ? 0 : lf + 1;  // 1-based, 0 none
        if (e > 0 && e < d) d = e;
        std::string piece;
        if ((e > 0 && e <= kRemarkWidth) || text.size() > kRemarkWidth) {
            piece = text.substr(0, std::max<size_t>(d - 1, 1));
            // At a line feed the feed is removed with the piece: for AB, feed, CD, e and d are 3,
            // the piece is AB and CD remains. Otherwise just the printed characters go, so none is
            // lost at a forced break.
            text.erase(0, e > 0 && e <= kRemarkWidth ? d : piece.size());
        } else {
            piece = std::move(text);
            text.clear();
        }
        std::erase(piece, '\n');
        if (!piece.empty()) out += piece + "\r\n";
    }
    return out;
}

std::string LocalText(std::time_t time, const char* format)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[80];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// A stored time in the locale's formats: a time of midnight as the day alone, any other as
// day and time of day (in 8-bit text, as the file is written).
std::string LocaleStoredTimeText(std::time_t time)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(time);
    const QLocale locale;
    QString text = locale.toString(at.date(), QLocale::ShortFormat);
    if (at.time() != QTime(0, 0)) text += " " + locale.toString(at.time(), "hh:mm:ss");
    return win::Utf8ToCp1252(text.toStdString());
}

}  // namespace

std::string CompactLatLonText(int32_t value, bool isLongitude)
{
    // Converted first, so that the degree sign is the single byte 0xB0 and takes one column.
    std::string text = win::Utf8ToCp1252(core::FormatLatLon(value, isLongitude));
    // The blank after the degree sign and the one before the hemisphere letter.
    if (const size_t degree = text.find(char(0xB0)); degree != std::string::npos && degree + 1 < text.size() &&
                                                      text[degree + 1] == ' ')
        text.erase(degree + 1, 1);
    if (text.size() >= 2 && text[text.size() - 2] == ' ') text.erase(text.size() - 2, 1);
    return text;
}

std::string GeoPointLatLonText(int32_t units, bool isLongitude)
{
    // Goes from chart units through degrees to the units FormatLatLon takes; rounding avoids the
    // cast's cut towards zero.
    return CompactLatLonText(int32_t(std::lround(ce::geo::nrm2deg(units) * core::kLatLonUnitsPerDegree)), isLongitude);
}

std::optional<std::string> RoutePrintoutText(core::R_typ& route, std::time_t now)
{
    if (route.routeId == 0 || route.state != kSelectedState) return std::nullopt;
    std::string out = LocalText(now, "%A, %d %B %Y  %H:%M");
    if (route.name[0] != 0 || route.name2[0] != 0) {
        out += "\r\n\r\n" + std::string(route.name);
        if (route.name2[0] != 0) out += " /--/ " + std::string(route.name2);
    }
    out += "\r\n\r\nWP    Lat.          Lon.          Dist.   Brg.    Spd.   Lane   Turn  Delay  Leg time\r\n";
    SetZeroDefaults(route);
    double totalNm = 0, totalHours = 0;
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    for (int i = 0; i < count; ++i) {
        const core::WP_typ& wp = route.waypoints[i];
        out += RemarkLines(wp.remarks);
        out += core::FormatText("%03d: ", i + 1) + GeoPointLatLonText(wp.lat, false) + "  " + GeoPointLatLonText(wp.lon, true);
        // No leg starts at the last waypoint, so its delay is not counted either. Its line is
        // ended by the line breaks in front of the total.
        if (i == count - 1) break;
        const LegValues leg = LegOf(route, wp);
        out += core::FormatText("%8.1f   %05.1f", wp.legDistance, wp.legCourse) + char(0xB0);
        out += core::FormatText("%6.1f %6.2f %6.2f%6d", leg.speedKn, leg.laneNm, leg.turnNm, leg.delayMin);
        out += "   " + NoBlanks(core::FormatTimeToGo(float(wp.legDistance / leg.speedKn), 1.0f, false)) + "\r\n";
        // The total includes the delays, which the leg time column leaves out: 12.0 NM at 8.0 kn
        // with a delay of 30 minutes shows 1.5 hours on the line but adds 2.0.
        totalHours += wp.legDistance / leg.speedKn + leg.delayMin / 60.0;
        totalNm += wp.legDistance;
    }
    out += core::FormatText("\r\n\r\nTotal:%33.1f Nm%35s", totalNm, "") +
           NoBlanks(core::FormatTimeToGo(float(totalHours), 1.0f, false)) + "\r\n";
    return out;
}

std::string RouteCsvText(core::R_typ& route, const ObjectTexts& texts, uint32_t storedTime)
{
    SetZeroDefaults(route);
    std::string out = "WP;Lat.;Lon.;Dist.(NM);Brg.;Spd.(Knot);Lane(NM);Turn(NM);Delay(min);Leg time(min);Notes;\r\n";
    // Summed in double: a 32-bit sum of 499 legs already drifts in the hundredths printed.
    double totalNm = 0;
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    for (int i = 0; i < count; ++i) {
        const core::WP_typ& wp = route.waypoints[i];
        out += core::FormatText("%d;", i + 1) + GeoPointLatLonText(wp.lat, false) + ";" + GeoPointLatLonText(wp.lon, true) + ";";
        if (i < count - 1) {
            const LegValues leg = LegOf(route, wp);
            // With an arc of 0.3 and a straight of 11.7 the leg is 12.0 NM, and at 8.0 kn its time
            // is printed as 90 minutes, without the delay.
            const double sailedNm = wp.turnArc + wp.legStraight;  // the turn here and the straight after it
            out += Decimals(core::FormatText("%.1f;%.1f", sailedNm, wp.legCourse)) + char(0xB0) + ";";
            out += Decimals(core::FormatText("%.1f;%.2f;%.2f;%d;%.0f;", leg.speedKn, leg.laneNm, leg.turnNm, leg.delayMin,
                                   sailedNm / leg.speedKn * 60.0));
            totalNm += sailedNm;
        } else {
            // Seven empty columns, from the distance to the leg time, keep the last waypoint's
            // notes under their heading.
            out += ";;;;;;;";
        }
        std::string notes = wp.remarks.substr(0, kRemarkWidth);
        // Keeps a note on one row and in one column: a carriage return and line feed between two
        // words become a comma and a blank. After this only a quote can still make CsvField quote
        // the note.
        for (char& c : notes) {
            if (c == ';') c = ':';
            else if (c == '\r') c = ',';
            else if (c == '\n') c = ' ';
        }
        out += CsvField(notes) + ";\r\n";
    }
    out += "\r\nName;From;To;Owner;Tags;Date;Length(NM);WPs;\r\n";
    out += CsvField(std::string(route.name) + route.name2) + ";";
    for (const std::string* text : {&texts.from, &texts.to, &texts.owner, &texts.tags}) out += CsvField(*text) + ";";
    // A stored time of 0 means none, and the date column stays empty; its separator comes with the
    // length.
    if (storedTime != 0) out += LocaleStoredTimeText(storedTime);
    out += core::FormatText(";%.2f NM;\r\n", totalNm);
    return out;
}

}  // namespace korvan::objects
