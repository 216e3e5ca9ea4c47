/*
 * Turns a route record into the text fields of the route report, writes them as route.rpd and
 * reads such a file back. FillFromActiveRoute does all the formatting, so the struct holds
 * finished strings and FileText only joins them with bars and CR LF. Notes stay unescaped in the
 * struct: FileText escapes them and ParseRouteReportFile undoes that. Filling and writing log a
 * std::exception instead of passing it on.
 */
#include "reports/route/TReportRouteData.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/helpers/Formatting.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "platform/win/TextLines.h"
#include "platform/win/Trace.h"

namespace korvan::reports {
namespace {

constexpr int kUnselected = 0, kSelected = 1;
// The notes are the eleventh field, so the parser looks for ten bars before them and treats the
// closing bar separately.
constexpr int kFieldsPerWaypoint = 11;

std::string Printf(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A time to go of `hours`, its long form's trailing "mi" completed to "min".
std::string HoursText(float hours)
{
    std::string text = core::FormatTimeToGo(hours, 1.0f, false);
    if (text.size() >= 2) {
        const std::string tail = text.substr(text.size() - 2);
        // "1 hr 33 mi" becomes "1 hr 33 min", while a text such as "0 min 00 s" passes unchanged.
        if ((tail[0] == 'm' || tail[0] == 'M') && (tail[1] == 'i' || tail[1] == 'I')) text += "n";
    }
    return text;
}

// Chart units to the file's coordinate text.
std::string PositionText(int32_t units, bool isLongitude)
{
    // Truncation goes toward zero, so both hemispheres lose the fraction alike.
    const auto value = int32_t(std::trunc(ce::geo::nrm2deg(units) * core::kLatLonUnitsPerDegree));
    return win::Utf8ToCp1252(core::FormatLatLon(value, isLongitude));
}

std::string Trimmed(const std::string& text)
{
    // The unsigned cast keeps bytes from 0x80 up, such as accented Windows-1252 letters, from
    // counting as blanks where char is signed.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // In a text of blanks only, `first` ends up behind `last`, and the test avoids building a
    // string from a reversed range.
    return first < last ? std::string(first, last) : std::string();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement is not itself searched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string CreatedNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    return win::Utf8ToCp1252((locale.toString(now.date(), QLocale::LongFormat) + "  " +
                              locale.toString(now.time(), QLocale::ShortFormat)).toStdString());
}

}  // namespace

// A raw line break would end the waypoint's row and a raw bar its field: "a|b" is stored as
// "a\sepb".
std::string EscapeRouteNotes(const std::string& notes)
{
    std::string text = notes;
    ReplaceAll(text, "\n", "\\n");
    ReplaceAll(text, "|", "\\sep");
    return text;
}

// Works in one pass from left to right, so characters it has produced are not decoded again. A
// lone backslash, even at the very end, is copied.
std::string UnescapeRouteNotes(const std::string& notes)
{
    std::string text;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes.compare(i, 4, "\\sep") == 0) {
            text += '|';
            // Together with the loop's own step this passes the four characters of the escape.
            i += 3;
        } else if (notes.compare(i, 2, "\\n") == 0) {
            text += '\n';
            ++i;
        } else {
            text += notes[i];
        }
    }
    return text;
}

void TReportRouteData::FillFromActiveRoute(core::R_typ* chosen)
{
    Waypoints.clear();
    Title = Created = TotalDistance = TotalTime = "";
    try {
        core::R_typ& route = chosen != nullptr ? *chosen : *core::ActiveRoute;
        // Bounds the loop below whatever count the record holds.
        const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
        if (route.routeId == 0 || !(route.state == kSelected || (route.state == kUnselected && count >= 2))) return;
        Created = CreatedNow();
        // strnlen stops at the array's end, as a name filling the whole array has no terminator.
        const std::string name(route.name, strnlen(route.name, sizeof route.name));
        const std::string name2(route.name2, strnlen(route.name2, sizeof route.name2));
        if (!name.empty() || !name2.empty()) Title = name;
        if (!name2.empty()) Title += " /--/ " + name2;
        // Must precede the loop: a leg without a speed of its own is divided by defaultSpeed, and
        // zero would give no finite time.
        if (route.defaultSpeed == 0) route.defaultSpeed = 80;
        if (route.defaultXtd == 0) route.defaultXtd = 10;
        if (route.defaultRadius == 0) route.defaultRadius = 10;

        float distance = 0, hours = 0;
        for (int i = 0; i < count; ++i) {
            const core::WP_typ& wp = route.waypoints[i];
            TReportRouteWP row;
            row.Notes = Trimmed(wp.remarks);
            // A CR LF in the remarks shrinks to LF, which the file then shows as a single "\n"
            // escape.
            std::erase(row.Notes, '\r');
            row.Number = std::to_string(i + 1);
            row.Latitude = PositionText(wp.lat, false);
            row.Longitude = PositionText(wp.lon, true);
            // A waypoint's leg runs to the next one, so three waypoints have two legs.
            if (i < count - 1) {
                const double legNm = wp.turnArc + wp.legStraight;
                // Speeds are kept in tenths of a knot, lane and radius in hundredths of a mile:
                // 100 gives 10.0 and 25 gives 0.25.
                const float speed = float((wp.legSpeed != 0 ? wp.legSpeed : route.defaultSpeed) * 0.1);
                row.Distance = Printf("%.1f", legNm);
                row.Course = win::Utf8ToCp1252(Printf("%05.1f", wp.legCourse) + "\u00B0");
                row.Speed = Printf("%.1f", speed);
                row.Lane = Printf("%.2f", (wp.xtd != 0 ? wp.xtd : route.defaultXtd) * 0.01);
                row.TurnRadius = Printf("%.2f", (wp.turnRadius != 0 ? wp.turnRadius : route.defaultRadius) * 0.01);
                if (wp.stayMinutes > 0) row.Delay = std::to_string(wp.stayMinutes);
                // LegTime leaves out the stay, the total includes it: 12.5 NM at 8.0 kn is 1.5625
                // h, 300 NM at 10.0 kn is 30 h, and a 30 minute stay brings the sum to 32.0625 h.
                const float legHours = float(legNm) / speed;
                row.LegTime = HoursText(legHours);
                distance += float(legNm);
                hours += legHours + float(std::max<int>(wp.stayMinutes, 0)) / 60.0f;  // no stay below 0
            }
            Waypoints.push_back(std::move(row));
        }
        TotalTime = HoursText(hours);
        TotalDistance = Printf("%.1f", distance);
    } catch (const std::exception& e) {
        win::LogError("TReportRouteData::FillFromActiveRoute", e.what());
    }
}

// Escapes nothing but the notes. A bar in the title does no harm, as the title has a line to
// itself.
std::string TReportRouteData::FileText() const
{
    std::string text = Title + "\r\n" + Created + "\r\n" + TotalDistance + "\r\n" + TotalTime + "\r\n";
    for (const TReportRouteWP& wp : Waypoints) {
        for (const std::string* field : {&wp.Number, &wp.Latitude, &wp.Longitude, &wp.Distance, &wp.Course, &wp.Speed,
                                         &wp.Lane, &wp.TurnRadius, &wp.Delay, &wp.LegTime})
            text += *field + "|";
        text += EscapeRouteNotes(wp.Notes) + "|\r\n";
    }
    return text;
}

bool TReportRouteData::WriteToFile(const std::filesystem::path& file) const
{
    try {
        const win::WriteResult written = win::AtomicWriteFile(file, FileText());
        if (!written) win::LogError("TReportRouteData::WriteToFile", written.error);
        return bool(written);
    } catch (const std::exception& e) {
        win::LogError("TReportRouteData::WriteToFile", e.what());
        return false;
    }
}

// One malformed row rejects the whole file, while empty lines after the first four are skipped.
// Values stay text and are not checked to be numbers.
std::optional<TReportRouteData> ParseRouteReportFile(const std::string& text)
{
    const std::vector<std::string> lines = win::SplitTextLines(text);
    if (lines.size() < 4) return std::nullopt;
    TReportRouteData data{lines[0], lines[1], lines[2], lines[3], {}};
    for (std::size_t n = 4; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (int f = 0; f < kFieldsPerWaypoint - 1; ++f) {
            const std::size_t bar = line.find('|', start);
            if (bar == std::string::npos) return std::nullopt;
            fields.push_back(line.substr(start, bar - start));
            start = bar + 1;
        }
        // The closing bar must be a different one from the tenth: a row with just ten bars leaves
        // `start` at line.size() and is refused. Empty notes put `start` on the closing bar and
        // give an empty field.
        if (line.empty() || line.back() != '|' || start > line.size() - 1) return std::nullopt;
        fields.push_back(UnescapeRouteNotes(line.substr(start, line.size() - 1 - start)));
        data.Waypoints.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7],
                                  fields[8], fields[9], fields[10]});
    }
    return data;
}

}  // namespace korvan::reports
