#pragma once
// LST route files: the program's own text form of one route, one proprietary sentence a line.
//
//   $PZRVR,<length NM>,<count>,<name>          header ("$PZRVR,0,0,<name>" keeps commas in it)
//   $PZRVP,8,<position>,<lane>,<radius>,<speed>   first position and the route defaults
//   $PZRVP,9,<position>,<lane>,<radius>,<speed>,<stop min>,<G|L>,<T|D|N>,<warning value>
//   $PZRVI,<text>                               {FR} {TO} {OW} {TG} {PW} route texts after the
//                                               first or second waypoint, else remarks
// A position is "ddmm.mmm,N|S,dddmm.mmm,E|W". Lines end with CR LF; bytes are Windows-1252.
// Lines of types 10 to 13 are skipped by the reader.
//
// Failures are reported by the result with the message in LastError
// ("RouteLSTManager::LoadLST: Failed to open file"); nothing throws to the caller.

#include <filesystem>
#include <string>
#include <string_view>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {
struct R_typ;
struct WP_typ;
}

namespace korvan::routefiles {

// The program-wide route defaults written in place of a route's zero defaults.
struct LstDefaults {
    int laneHundredthsNm = 0;
    int turnRadiusHundredthsNm = 0;
    int speedTenthsKn = 0;
};

class RouteLSTManager {
public:
    // Reads the file into the route record (cleared first). On failure the record is cleared
    // again. A route of more than 500 waypoints is refused, never cut.
    bool LoadLST(const std::filesystem::path& file, core::R_typ* route);

    // A header line: length (NM), waypoint count and the route name (raw bytes of the line).
    bool ParsePZRVR(std::string_view line, double& length, int& count, std::string& name);
    // A "$PZRVP" line. Fields 9 to 12, when empty, leave their out-values as they are.
    bool ParsePZRVP(std::string_view line, int& type, ce::GeoPoint& position, int& lane, int& turnRadius,
                    int& speed, int& stopDuration, char& geometry, char& warning, int& warningValue);
    // A "$PZRVI" line: the text after "$PZRVI," (may be empty).
    bool ParsePZRVI(std::string_view line, std::string& text);
    // Files one text (UTF-8) as a route text (at waypoint 0 or 1, when it carries a tag) or as a
    // remark line of the waypoint.
    void AddTextToRoute(std::string_view text, int index, core::R_typ* route);

    // The route as an LST text in the form of the route export: header, first position with
    // the defaults, one line per waypoint (type 13 for a leg that is neither rhumb line nor
    // great circle), the route texts after the first waypoint and each waypoint's remarks cut
    // into pieces of 73 characters.
    static std::string FormatLST(const core::R_typ& route, const LstDefaults& defaults);
    // FormatLST written through an atomic replace.
    bool SaveLST(const std::filesystem::path& file, const core::R_typ& route, const LstDefaults& defaults);

    std::string LastError;

private:
    bool Fail(std::string_view operation, std::string_view text);
};

// Pieces of the route export, each one line with its CR LF in Windows-1252; the object store's
// writer of the active routes builds its files from the same pieces.
// "ddmm.mmm,N|S,dddmm.mmm,E|W" of a position in degrees (0 is written "S" and "W").
std::string LstPositionFields(double latDeg, double lonDeg);
// "$PZRVR,0,0,<name>[-<name2>]", the name cut to 29 bytes.
std::string LstHeaderLine(const core::R_typ& route);
// "$PZRVP,8,<position of first>,<lane>,<radius>,<speed>".
std::string LstDefaultsLine(const core::WP_typ& first, int lane, int turnRadius, int speed);
// A waypoint's "$PZRVP,9" line, or "$PZRVP,13" for a leg that is neither rhumb line nor great circle.
std::string LstWaypointLine(const core::WP_typ& wp);
// Remarks (UTF-8) as "$PZRVI," lines: each line without its end, in pieces of 73 bytes; empty
// lines write nothing.
std::string LstRemarkLines(std::string_view remarksUtf8);

// The global instance.
RouteLSTManager& TheRouteLSTManager();

}  // namespace korvan::routefiles
