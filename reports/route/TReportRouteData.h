#pragma once
// The route report's content, as the route report generator reads it from Temp/Route/route.rpd:
// a Windows-1252 text file, every line ended by CR LF.
//
//   1 title (the route's name, " /--/ " and its second name when it has one)
//   2 the time the data was made ("<long date>  <short time>")
//   3 total distance, NM ("%.1f")
//   4 total time ("1 hr 30 min")
//   then one line a waypoint: number, latitude, longitude, leg distance, course, speed, lane,
//   turn radius, delay, leg time, each followed by "|", then the notes and a closing "|". The
//   last waypoint's leg fields are empty. In the notes a line break is written "\n" and a "|"
//   "\sep"; other backslashes stand as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvan::core {
struct R_typ;
}

namespace korvan::reports {

struct TReportRouteWP {
    std::string Number, Latitude, Longitude, Distance, Course, Speed, Lane, TurnRadius, Delay, LegTime, Notes;
    friend bool operator==(const TReportRouteWP&, const TReportRouteWP&) = default;
};

struct TReportRouteData {
    std::string Title, Created, TotalDistance, TotalTime;
    std::vector<TReportRouteWP> Waypoints;

    // From `route` (the active route when none is given): empty unless it is a stored route that
    // is selected, or unselected with at least two waypoints. Zero route defaults are set in the
    // route record to 8.0 kn, 0.10 NM and 0.10 NM.
    void FillFromActiveRoute(core::R_typ* route = nullptr);

    std::string FileText() const;
    // Writes the file whole; false when it could not be written.
    bool WriteToFile(const std::filesystem::path& file) const;
};

// Reads a route.rpd back (the notes unescaped); none for a file of fewer than four lines or a
// waypoint line without its eleven fields.
std::optional<TReportRouteData> ParseRouteReportFile(const std::string& text);

// The notes' escapes, both ways.
std::string EscapeRouteNotes(const std::string& notes);
std::string UnescapeRouteNotes(const std::string& notes);

}  // namespace korvan::reports
